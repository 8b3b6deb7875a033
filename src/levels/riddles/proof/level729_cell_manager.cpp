// Two proofs, counted by the template (IncreaseProofCount). An answer counts only with exactly two: before that the
// right answer prompts and a wrong one does nothing; once the level is finished a wrong answer does nothing either.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level729CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level729CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourProof", &Level729CellManager::showYourProof);
    type.Operation("IncreaseProofCount", &Level729CellManager::IncreaseProofCount);
  }
  void IncreaseProofCount() { ++proofCount; }
  void NextStep() override {
    if (proofCount != 2) {
      StartChain(showYourProof.Get());
      return;
    }
    BaseCellManager::NextStep();
    if (stepSize() == questionStepSize) isFinished = true;
  }
  void Failure() override {
    if (!isFinished && proofCount == 2) BaseCellManager::Failure();
  }

  Ref<Node> showYourProof;
  int proofCount = 0;
  bool isFinished = false;
};
TESSAREL_REGISTER(Level729CellManager);

}  // namespace tessarel
