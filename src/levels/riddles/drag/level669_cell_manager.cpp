// The drag-target template; the first frame the count is 2, `transition` plays.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

// Adds a per-frame look at the count to the template's own drop handling, with `acidDropped`
// carried between frames as the mark that `transition` has had its turn.
class Level669CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level669CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("transition", &Level669CellManager::transition);
  }

  Ref<Node> transition;
  // Must outlive a single update, since the count can stay at 2 for many frames.
  bool acidDropped = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 2, acidDropped, [this] { StartChain(transition.Get()); });
  }
};
TESSAREL_REGISTER(Level669CellManager);

}  // namespace tessarel
