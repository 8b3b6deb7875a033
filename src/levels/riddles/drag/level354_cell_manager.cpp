// The drag-target template; the first frame the count is 4, `transition` plays.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

// Polls from OnUpdate rather than reacting to drops: each update hands drag::CheckCount the number
// 4, the `solved` flag and a callback that starts `transition`.
class Level354CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level354CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("transition", &Level354CellManager::transition);
  }

  Ref<Node> transition;
  bool solved = false;

 protected:
  void OnUpdate() override {
    // `transition` is resolved when the callback runs, not at each poll.
    drag::CheckCount(*this, 4, solved, [this] { StartChain(transition.Get()); });
  }
};
TESSAREL_REGISTER(Level354CellManager);

}  // namespace tessarel
