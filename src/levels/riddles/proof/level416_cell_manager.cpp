// The object in front is dragged away to uncover the proof, which is then tapped for a closer look; both are needed.
// The level's own transitions play the reveal (entries 0 and 1) and the close look (entry 2). Answer 1 is right.
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level416CellManager final : public proof::DragAwayLevel {
 public:
  Level416CellManager() : DragAwayLevel({0, 1}, 2) {}
  static void Describe(Type<Level416CellManager>& type) { DescribeDragAway(type); }

  void OnOptionButtonClick(int index) override {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[0] && IsProofVisible[1], index, {{0, 2}, 1}, {},
                 &IsFinalized);
  }
};
TESSAREL_REGISTER(Level416CellManager);

}  // namespace tessarel
