// Two clues, reported by the template. A piece laid on a target plays the target's reveal; any contact with the count
// complete plays the final scene. GameWin judges: 1 wins, 0 fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level683CellManager final : public proof::ClueCellManager {
 public:
  Level683CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level683CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Level683CellManager::finalTransition);
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    DescribeClueFlags(type, 2);
    type.Operation("GameWin", &Level683CellManager::GameWin);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (const auto contact = proof::CountedContact(*this, objects)) proof::StartChildReveal(&contact->target);
    if (stepSize() == questionStepSize) StartChain(finalTransition.Get());
  }
  void GameWin(int index) { JudgeTwoWays(index, 1, 0, showYourClue.Get()); }

  Ref<Node> finalTransition;
};
TESSAREL_REGISTER(Level683CellManager);

}  // namespace tessarel
