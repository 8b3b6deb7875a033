// The drag-target template, and the first frame the count is 2 the balcony's collider is switched on, so that the
// last drop can be made there. Until then it is off: the level switches it off as it starts, since a template
// cannot write a component switched off.
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level828CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level828CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("balconyCollider", &Level828CellManager::balconyCollider);
  }

  Ref<Collider2D> balconyCollider;
  bool balconyActive = false;

 protected:
  void OnStart() override {
    DragTargetCollisionCellManager::OnStart();
    if (auto* collider = balconyCollider.Get(); collider && !balconyActive) collider->SetEnabled(false);
  }
  void OnUpdate() override {
    drag::CheckCount(*this, 2, balconyActive, [this] {
      if (auto* collider = balconyCollider.Get()) collider->SetEnabled(true);
    });
  }
};
TESSAREL_REGISTER(Level828CellManager);

}  // namespace tessarel
