// Four objects stand in rising x from `one` to `four`: the first frame they do, the closing transitions start once.
// Those end the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level832CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level832CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("one", &Level832CellManager::one);
    type.Field("two", &Level832CellManager::two);
    type.Field("three", &Level832CellManager::three);
    type.Field("four", &Level832CellManager::four);
    type.Field("finalTransitions", &Level832CellManager::finalTransitions);
  }

  Ref<Node> one, two, three, four;
  Ref<Node> finalTransitions;
  bool solved = false;

 protected:
  void OnUpdate() override {
    using drag::WorldX;
    if (solved || !(WorldX(four) > WorldX(three) && WorldX(three) > WorldX(two) && WorldX(two) > WorldX(one))) return;
    solved = true;
    StartChain(finalTransitions.Get());
  }
};
TESSAREL_REGISTER(Level832CellManager);

}  // namespace tessarel
