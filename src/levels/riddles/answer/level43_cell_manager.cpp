// Question 43: a number of swipes, then the closing scene.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each swipe (bound to NextStep) counts without a bound; the one that makes the count exact takes the swipe area away,
/// plays `finalTransitions` and wins 1.5 s later. A wrong move fails only while the count is not exact.
class Level43CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level43CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("swipeTransitions", &Level43CellManager::swipeTransitions);
    type.Field("finalTransitions", &Level43CellManager::finalTransitions);
  }

  void NextStep() override {
    SetStepSize(stepSize() + 1);
    if (stepSize() != questionStepSize) return;
    if (auto* swipes = swipeTransitions.Get()) swipes->Destroy();
    StartChain(finalTransitions.Get());
    answer::WinAfter(*this, 1.5f);
  }

  void Failure() override {
    if (stepSize() != questionStepSize) BaseCellManager::Failure();
  }

  Ref<Node> swipeTransitions;
  Ref<Node> finalTransitions;
};
TESSAREL_REGISTER(Level43CellManager);

}  // namespace tessarel
