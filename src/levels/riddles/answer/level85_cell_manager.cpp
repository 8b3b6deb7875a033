// Question 85: an answer that counts only while a window is open.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The template opens and closes the window (AcceptFinalInput, RejectFinalInput). A step inside it plays
/// `successTransitions` and wins `finalTranstionStartTime` later, once; a step outside it plays `failTransitions`
/// and the player may try again.
class Level85CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level85CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTranstionStartTime", &Level85CellManager::finalTranstionStartTime);
    type.Field("failTransitions", &Level85CellManager::failTransitions);
    type.Field("successTransitions", &Level85CellManager::successTransitions);
    type.Operation("AcceptFinalInput", &Level85CellManager::AcceptFinalInput);
    type.Operation("RejectFinalInput", &Level85CellManager::RejectFinalInput);
  }

  void AcceptFinalInput() { acceptFinish = true; }
  void RejectFinalInput() { acceptFinish = false; }

  void NextStep() override {
    if (isFinished) return;
    if (!acceptFinish) {
      StartChain(failTransitions.Get());
      return;
    }
    isFinished = true;
    StartChain(successTransitions.Get());
    acceptFinish = false;
    answer::WinAfter(*this, finalTranstionStartTime);
  }

  float finalTranstionStartTime = 3;
  Ref<Node> failTransitions;
  Ref<Node> successTransitions;
  bool acceptFinish = false;
  bool isFinished = false;
};
TESSAREL_REGISTER(Level85CellManager);

}  // namespace tessarel
