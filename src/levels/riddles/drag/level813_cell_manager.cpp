// The drag-target template, and the first frame the count is 2 the closing transition starts.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level813CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level813CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("finalTransition", &Level813CellManager::finalTransition);
  }

  Ref<Node> finalTransition;
  bool solved = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 2, solved, [this] { StartChain(finalTransition.Get()); });
  }
};
TESSAREL_REGISTER(Level813CellManager);

}  // namespace tessarel
