// Question 37: bring two pairs together, then type the number they show.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/scene/node.h"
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
    if (objects.size() == 2) {
      ++tempMergeCounter;
      Extensions::Info(*this, fmt::format("Player: {} Target: {}", objects[0] ? objects[0]->name() : "",
                                          objects[1] ? objects[1]->name() : ""));
      for (Node* object : objects) {
        if (!object) continue;
        MakeInert(*object);
        StartChain(object);
      }
    }
    if (tempMergeCounter == 2) allColorsOpened = true;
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
