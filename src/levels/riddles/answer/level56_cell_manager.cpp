// Question 56: burst the two bubbles, then type the number.
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

/// Each bubble's burst calls Blast; the bubbles are all gone exactly when two have burst. A typed number other than
/// `answer` fails; the right one wins once the bubbles are gone, and before that only plays the show-your-proof prompt.
class Level56CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level56CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &Level56CellManager::answer);
    type.Field("showYourProofTransitions", &Level56CellManager::showYourProofTransitions);
    type.Operation("Blast", &Level56CellManager::Blast);
  }

  void Blast() {
    ++blastCounter;
    allBubbblesBlasted = blastCounter == 2;
  }

  void NextStepWithValues(Values values) override {
    int typed = -1;
    if (!TryGetInputValue(typed, values)) return;
    if (typed != answer) {
      ReportLevelFailed(*this);
    } else if (allBubbblesBlasted) {
      ReportLevelWon(*this);
    } else {
      StartChain(showYourProofTransitions.Get());
    }
  }

  int answer = 0;
  Ref<Node> showYourProofTransitions;
  bool allBubbblesBlasted = false;
  int blastCounter = 0;
};
TESSAREL_REGISTER(Level56CellManager);

}  // namespace tessarel
