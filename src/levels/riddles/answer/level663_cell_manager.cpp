// Question 663: every step starts the next change of the scene.
#include <vector>

#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Step n starts the n-th transition set of `effectedObjects`; steps after the last do nothing. The last set's own
/// last step ends the level (Success).
class Level663CellManager final : public answer::SceneEndedLevel {
 public:
  static void Describe(Type<Level663CellManager>& type) {
    type.Base<answer::SceneEndedLevel>();
    type.Field("effectedObjects", &Level663CellManager::effectedObjects);
  }

  void NextStep() override {
    if (counter >= static_cast<int>(effectedObjects.size())) return;
    StartChain(effectedObjects[static_cast<std::size_t>(counter)].Get());
    ++counter;
  }

  std::vector<Ref<Node>> effectedObjects;
  int counter = 0;
};
TESSAREL_REGISTER(Level663CellManager);

}  // namespace tessarel
