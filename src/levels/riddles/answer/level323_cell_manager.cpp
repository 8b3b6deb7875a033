// Question 323: pick the two people the riddle is about.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The two choices may come in either order; the second plays `enableFatherSelector`'s transitions. CheckWin with both
/// chosen, or the count of steps made full, plays `finalTransition` and wins `finalTransitionWaitTime` later.
class Level323CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level323CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Level323CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level323CellManager::finalTransitionWaitTime);
    type.Field("enableFatherSelector", &Level323CellManager::enableFatherSelector);
    type.Operation("SelectSon", &Level323CellManager::SelectSon);
    type.Operation("SelectFather", &Level323CellManager::SelectFather);
    type.Operation("CheckWin", &Level323CellManager::CheckWin);
  }

  void SelectSon() { Select(sonSelected, fatherSelected); }
  void SelectFather() { Select(fatherSelected, sonSelected); }

  void CheckWin() {
    if (fatherSelected && sonSelected) FinalTransition();
  }

  void NextStep() override {
    if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
    if (stepSize() == questionStepSize) FinalTransition();
  }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
  bool fatherSelected = false;
  bool sonSelected = false;
  Ref<Node> enableFatherSelector;

 private:
  void Select(bool& chosen, bool other) {
    chosen = true;
    if (other) StartChain(enableFatherSelector.Get());
  }

  void FinalTransition() {
    StartChain(finalTransition.Get());
    answer::WinAfter(*this, finalTransitionWaitTime);
  }
};
TESSAREL_REGISTER(Level323CellManager);

}  // namespace tessarel
