// The object in front is dragged away to uncover the proof (the level's transition entry 0); that alone lets the
// answers count. A tap on the proof then shows it closer (entry 1). Answer 1 is right.
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level417CellManager final : public proof::DragAwayLevel {
 public:
  Level417CellManager() : DragAwayLevel({0}, 1) {}
  static void Describe(Type<Level417CellManager>& type) { DescribeDragAway(type); }

  void OnOptionButtonClick(int index) override {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[0], index, {{0}, 1}, {}, &IsFinalized);
  }
};
TESSAREL_REGISTER(Level417CellManager);

}  // namespace tessarel
