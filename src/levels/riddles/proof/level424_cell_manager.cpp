// The glass snaps onto the proof it finds; answer 0 is right, and once won no answer counts again.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Feeds a magnifier's drag state into a search for the proof and lets the result decide how
// answers are judged. The drag handlers switch search_.dragging, OnUpdate passes both nodes to the
// search, and OnOptionButtonClick reads search_.found. OnStart measures the proof first, so the
// search has its size to work with.
class Level424CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level424CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level424CellManager::ShowYourProofText);
    type.Field("Magnifier", &Level424CellManager::Magnifier);
    type.Field("Proof", &Level424CellManager::Proof);
    type.Operation("MagnifierDragBegin", &Level424CellManager::MagnifierDragBegin);
    type.Operation("MagnifierDragEnd", &Level424CellManager::MagnifierDragEnd);
    type.Operation("OnOptionButtonClick", &Level424CellManager::OnOptionButtonClick);
  }

  void MagnifierDragBegin() { search_.dragging = true; }
  void MagnifierDragEnd() { search_.dragging = false; }
  void OnOptionButtonClick(int index) {
    // Answer 1 is wrong and 0 is right. IsFinalized is a member passed by address, so it keeps its
    // value from one tap to the next.
    proof::Judge(*this, ShowYourProofText.Get(), search_.found, index, {{1}, 0}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText, Magnifier, Proof;
  bool IsFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    search_.Measure(Proof.Get());
  }
  void OnUpdate() override { search_.Update(Magnifier.Get(), Proof.Get(), true); }

 private:
  proof::GlassSearch search_;
};
TESSAREL_REGISTER(Level424CellManager);

}  // namespace tessarel
