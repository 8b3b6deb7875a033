// Question 747: a count of steps that ends in a closing animation.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each step counts without a bound; the one that makes the count exact plays `finalTransitions`, whose last step
/// calls LevelSuccess.
class Level747CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level747CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransitions", &Level747CellManager::finalTransitions);
    type.Operation("LevelSuccess", &Level747CellManager::LevelSuccess);
  }

  void NextStep() override {
    SetStepSize(stepSize() + 1);
    if (stepSize() == questionStepSize) StartChain(finalTransitions.Get());
  }

  void LevelSuccess() { ReportLevelWon(*this); }

  Ref<Node> finalTransitions;
};
TESSAREL_REGISTER(Level747CellManager);

}  // namespace tessarel
