// Two clues: every contact counts the first and replays the circle's move; the template reports the second.
// ChechWin judges: 0 wins, 1 fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level688CellManager final : public proof::ClueCellManager {
 public:
  Level688CellManager() : ClueCellManager(2, 0) {}
  static void Describe(Type<Level688CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level688CellManager::ShowYourProofText);
    type.Field("finalTransition", &Level688CellManager::finalTransition);
    type.Field("circleLeftTransition", &Level688CellManager::circleLeftTransition);
    type.Operation("Clue2Found", &ClueCellManager::Clue2Found);
    type.Operation("ChechWin", &Level688CellManager::ChechWin);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    Clue1Found();
    StartChain(circleLeftTransition.Get());
  }
  void ChechWin(int index) { JudgeTwoWays(index, 0, 1, ShowYourProofText.Get()); }

  Ref<Node> ShowYourProofText, finalTransition, circleLeftTransition;
};
TESSAREL_REGISTER(Level688CellManager);

}  // namespace tessarel
