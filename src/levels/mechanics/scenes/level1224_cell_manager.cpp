// The button switches the TV to the cartoon channel; a second later the character answers and the step is counted
// half a second after that.
#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"

namespace tessarel {

class Level1224CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1224CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1224CellManager::skeletonController);
    type.Field("cartoonChannel", &Level1224CellManager::cartoonChannel);
    type.Operation("SetIdle", &Level1224CellManager::SetIdle);
    type.Operation("ButtonClicked", &Level1224CellManager::ButtonClicked);
    type.Operation("SetSuccess", &Level1224CellManager::SetSuccess);
  }

  Ref<Level1224SkeletonController> skeletonController;
  Ref<Node> cartoonChannel;
  // Set when the answer starts, not at the press, so the button still responds during the wait
  // before it.
  bool _isGameFinished = false;

  static constexpr float kAnswerSeconds = 1;
  static constexpr float kSuccessSeconds = 0.5f;

  void SetIdle() {
    if (_isGameFinished) return;
    if (auto* controller = skeletonController.Get()) controller->SetIdle();
  }

  void ButtonClicked() {
    if (_isGameFinished) return;
    if (Node* channel = cartoonChannel.Get()) StartTransitions(*channel);
    // Pressing again during the wait replays the channel's transitions and asks for another
    // answer. The first `SetSuccess` to run sets the flag and later ones return at once, so one
    // step is counted.
    InvokeLater(*this, kAnswerSeconds, [this] { SetSuccess(); });
  }

  void SetSuccess() {
    if (_isGameFinished) return;
    // From here `SetIdle` does nothing, so it can't replace the answer animation before the step
    // is counted. Without a controller the animation is skipped, but the step is still scheduled.
    _isGameFinished = true;
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
    InvokeLater(*this, kSuccessSeconds, [this] { NextStep(); });
  }

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    SetIdle();
  }
};
TESSAREL_REGISTER(Level1224CellManager);

}  // namespace tessarel
