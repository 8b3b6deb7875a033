// Two pieces brought together: the character answers, then the chicken; two steps are counted, one at once and one
// 1.5 s later. A later contact does nothing.
#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"

namespace tessarel {

class Level1225CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1225CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1225CellManager::skeletonController);
    type.Operation("SetIdle", &Level1225CellManager::SetIdle);
    type.Operation("SetSuccess", &Level1225CellManager::SetSuccess);
  }

  Ref<Level1225SkeletonController> skeletonController;

  static constexpr float kSecondStepSeconds = 1.5f;

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (stepSize() > 0) return;
    SetSuccess();
    NextStep();
    InvokeLater(*this, kSecondStepSeconds, [this] { NextStep(); });
  }

  void SetIdle() {
    if (auto* controller = skeletonController.Get()) controller->SetIdle();
  }
  void SetSuccess() {
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
  }

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    SetIdle();
  }
};
TESSAREL_REGISTER(Level1225CellManager);

}  // namespace tessarel
