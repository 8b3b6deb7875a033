// The drag-target template; the first frame three steps are in, the shovel's work is done: it plays its transitions
// and goes, the watering can starts listening, and the three seedlings come up. The template may end the level through
// the bound Success.
#include "app/input/collision_listeners.h"
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level345CellManager final : public DragTargetCollisionCellManager {
 public:
  static void Describe(Type<Level345CellManager>& type) {
    type.Base<DragTargetCollisionCellManager>();
    type.Field("waterCan", &Level345CellManager::waterCan);
    type.Field("shovelTransition", &Level345CellManager::shovelTransition);
    type.Field("shovel", &Level345CellManager::shovel);
    type.Field("fideFirst", &Level345CellManager::fideFirst);
    type.Field("fideSecond", &Level345CellManager::fideSecond);
    type.Field("fideThird", &Level345CellManager::fideThird);
    type.Operation("Success", &Level345CellManager::Success);
  }

  void Success() { ReportLevelWon(*this); }

  Ref<CollisionEnterListener> waterCan;
  Ref<Node> shovelTransition;
  Ref<Node> shovel;
  Ref<Node> fideFirst;
  Ref<Node> fideSecond;
  Ref<Node> fideThird;
  bool thirdStep = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 3, thirdStep, [this] {
      StartChain(shovelTransition.Get());
      if (auto* gone = shovel.Get()) gone->SetActive(false);
      if (auto* can = waterCan.Get()) can->SetEnabled(true);
      for (const Ref<Node>& seedling : {fideFirst, fideSecond, fideThird})
        if (auto* shown = seedling.Get()) shown->SetActive(true);
    });
  }
};
TESSAREL_REGISTER(Level345CellManager);

}  // namespace tessarel
