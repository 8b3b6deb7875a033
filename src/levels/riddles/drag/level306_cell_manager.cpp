// The drag-target template; the first frame only one step is left, `headTransition` plays.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level306CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level306CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("headTransition", &Level306CellManager::headTransition);
  }

  Ref<Node> headTransition;
  bool headDone = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, questionStepSize - 1, headDone, [this] { StartChain(headTransition.Get()); });
  }
};
TESSAREL_REGISTER(Level306CellManager);

}  // namespace tessarel
