// The glass snaps onto the proof it finds; answer 0 is right, and once won no answer counts again.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Lets a dragged magnifier search for a proof and judges answers by the result. The drag handlers
// do no more than set a flag in search_; OnUpdate passes both nodes to the search, and
// OnOptionButtonClick reads its found flag. OnStart has to measure the proof before the updates
// rely on it.
class Level401CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level401CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourProofText", &Level401CellManager::showYourProofText);
    type.Field("magnifier", &Level401CellManager::magnifier);
    type.Field("proof", &Level401CellManager::proof);
    type.Operation("MagnifierDragBegin", &Level401CellManager::MagnifierDragBegin);
    type.Operation("MagnifierDragEnd", &Level401CellManager::MagnifierDragEnd);
    type.Operation("OnOptionButtonClick", &Level401CellManager::OnOptionButtonClick);
  }

  void MagnifierDragBegin() { search_.dragging = true; }
  void MagnifierDragEnd() { search_.dragging = false; }
  void OnOptionButtonClick(int index) {
    // Answer 1 is the wrong one here and 0 the right one; finalized_ outlives the call, so a win
    // is remembered between taps.
    proof::Judge(*this, showYourProofText.Get(), search_.found, index, {{1}, 0}, {}, &finalized_);
  }

  Ref<Node> showYourProofText, magnifier, proof;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    // Measured before the log line below, which prints the radius held in search_.
    search_.Measure(proof.Get());
    Extensions::Info(*this, fmt::format("targer radius: {}", search_.radius));
  }
  void OnUpdate() override {
    search_.Update(magnifier.Get(), proof.Get(), true,
                   [this](float distance) { Extensions::Debug(*this, fmt::format("distance: {}", distance)); });
  }

 private:
  proof::GlassSearch search_;
  bool finalized_ = false;
};
TESSAREL_REGISTER(Level401CellManager);

}  // namespace tessarel
