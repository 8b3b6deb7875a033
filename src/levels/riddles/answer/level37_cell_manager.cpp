// Question 37: bring two pairs together, then type the number they show.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The contact listeners report each pair that met: both are made inert and play their transitions; after two
/// meetings everything is open. The right number wins then, and before it plays the prompt; any other number fails.
class Level37CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level37CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourProofTransitions", &Level37CellManager::showYourProofTransitions);
    type.Field("answer", &Level37CellManager::answer);
  }

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (answer::CountMeeting(*this, objects, tempMergeCounter) == 2) allColorsOpened = true;
  }

  void NextStepWithValues(Values values) override {
    answer::JudgeTyped(*this, values, answer, allColorsOpened, showYourProofTransitions.Get(),
                       [this] { ReportLevelFailed(*this); });
  }

  Ref<Node> showYourProofTransitions;
  bool allColorsOpened = false;
  int tempMergeCounter = 0;
  int answer = 0;
};
TESSAREL_REGISTER(Level37CellManager);

}  // namespace tessarel
