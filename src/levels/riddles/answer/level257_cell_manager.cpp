// Question 257: drag the colours together, then type the number.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The contact listeners report each pair of colours that met: both are made inert and play their transitions, and
/// after two merges every colour is open. A typed answer before that fails whatever it is; after it, each answer
/// counts a step and, once the count is full, the number `answer` wins and any other fails.
class Level257CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level257CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &Level257CellManager::answer);
  }

  void NextStepWithInteraction(Nodes objects) override {
    if (answer::CountMeeting(*this, objects, tempMergeCounter) == 2) allColorsOpened = true;
  }

  void NextStepWithValues(Values values) override {
    if (!allColorsOpened) {
      ReportLevelFailed(*this);
      return;
    }
    if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
    int typed = -1;
    if (stepSize() != questionStepSize || !TryGetInputValue(typed, values)) return;
    if (typed == answer) {
      ReportLevelWon(*this);
    } else {
      ReportLevelFailed(*this);
    }
  }

  bool allColorsOpened = false;
  int tempMergeCounter = 0;
  int answer = 0;
};
TESSAREL_REGISTER(Level257CellManager);

}  // namespace tessarel
