// Who painted it? The glass finds the painter's mark in the corner of the canvas; then the name tags count.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Drag events set a flag in the shared search state, each frame's update passes the glass and the
// signature to that search, and a tapped name tag is judged by whether the signature has been
// found. The search is measured once at the start, ahead of the updates.
class Level389CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level389CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level389CellManager::ShowYourProofText);
    type.Field("Magnifier", &Level389CellManager::Magnifier);
    type.Field("HiddenSignature", &Level389CellManager::HiddenSignature);
    type.Field("TargetPainter", &Level389CellManager::TargetPainter);
    type.Operation("MagnifierDragBegin", &Level389CellManager::MagnifierDragBegin);
    type.Operation("MagnifierDragEnd", &Level389CellManager::MagnifierDragEnd);
    type.Operation("OnNameTagClick", &Level389CellManager::OnNameTagClick);
  }

  void MagnifierDragBegin() { search_.dragging = true; }
  void MagnifierDragEnd() { search_.dragging = false; }
  // The found flag is read at the moment of the tap, so the same tag can be answered differently
  // before and after the find. The painter's chain is handed over as a callback and is not started
  // here.
  void OnNameTagClick(int nameIndex) {
    proof::Judge(*this, ShowYourProofText.Get(), search_.found, nameIndex, {{0, 1}, 2},
                 [this] { StartChain(TargetPainter.Get()); });
  }
  bool IsSignatureFound() const { return search_.found; }

  Ref<Node> ShowYourProofText, Magnifier, HiddenSignature, TargetPainter;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    search_.Measure(HiddenSignature.Get());
  }
  void OnUpdate() override { search_.Update(Magnifier.Get(), HiddenSignature.Get(), false); }

 private:
  proof::GlassSearch search_;
};
TESSAREL_REGISTER(Level389CellManager);

}  // namespace tessarel
