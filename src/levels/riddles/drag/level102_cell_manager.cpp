// The drag-target template, and the first frame the count is 3 the closing transitions start.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level102CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level102CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("finalTransitions", &Level102CellManager::finalTransitions);
  }

  Ref<Node> finalTransitions;
  bool solved = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 3, solved, [this] { StartChain(finalTransitions.Get()); });
  }
};
TESSAREL_REGISTER(Level102CellManager);

}  // namespace tessarel
