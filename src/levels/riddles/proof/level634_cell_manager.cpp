// Every contact counts a step; with the count complete each contact starts the final scene, which ends in GameWin.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level634CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level634CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level634CellManager::ShowYourProofText);
    type.Field("finalTransition", &Level634CellManager::finalTransition);
    type.Operation("GameWin", &Level634CellManager::GameWin);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (!IsCountFull()) SetStepSize(stepSize() + 1);
    if (IsCountFull()) StartChain(finalTransition.Get());
  }
  void GameWin() { ReportLevelWon(*this); }

  Ref<Node> ShowYourProofText, finalTransition;
};
TESSAREL_REGISTER(Level634CellManager);

}  // namespace tessarel
