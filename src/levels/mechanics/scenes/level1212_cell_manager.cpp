// Two buttons held down at the same time; the character answers and its own counter reports the win.
#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/scenes/scene_family.h"

namespace tessarel {

/// The character's controller and also the level's counter: its answer counts the step 3 s later.
class Level1212SkeletonController final : public BaseCellManager {
 public:
  static void Describe(Type<Level1212SkeletonController>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonGraphic", &Level1212SkeletonController::skeletonGraphic);
    type.Operation("SetIdle", &Level1212SkeletonController::SetIdle);
    type.Operation("SetSuccess", &Level1212SkeletonController::SetSuccess);
  }

  Ref<CutoutAnimation> skeletonGraphic;

  static constexpr float kSuccessSeconds = 3;

  void SetIdle() { scenes::Play(scenes::SkeletonOf(skeletonGraphic, *this), 1, "idle", true); }
  void SetSuccess() {
    scenes::Play(scenes::SkeletonOf(skeletonGraphic, *this), 1, "success", false);
    // Counts on this object's own step counter, not on that of the manager that watches the
    // buttons.
    Later(*this, kSuccessSeconds, [this] { NextStep(); });
  }

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    SetIdle();
  }
};

// Watches the two buttons and hands over to the character's controller once both are down. It
// never calls NextStep itself; the controller does that after its delay.
class Level1212CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1212CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1212CellManager::skeletonController);
    type.Operation("Button1Down", &Level1212CellManager::Button1Down);
    type.Operation("Button2Down", &Level1212CellManager::Button2Down);
    type.Operation("Button1Clicked", &Level1212CellManager::Button1Clicked);
    type.Operation("Button2Clicked", &Level1212CellManager::Button2Clicked);
  }

  Ref<Level1212SkeletonController> skeletonController;
  // True from a button's Down call to its Clicked call, so Clicked acts as the release here.
  // Pressing 1, releasing it and then pressing 2 leaves false and true, which does not win.
  bool _isButton1Down = false;
  bool _isButton2Down = false;
  bool _isFinished = false;

  void Button1Down() { _isButton1Down = true; }
  void Button2Down() { _isButton2Down = true; }
  void Button1Clicked() { _isButton1Down = false; }
  void Button2Clicked() { _isButton2Down = false; }

 protected:
  void OnUpdate() override {
    // Checked once per update, so the order of the presses does not matter, but both flags must
    // still be set when the update runs.
    if (!_isFinished && _isButton1Down && _isButton2Down) SetSuccess();
  }

 private:
  void SetSuccess() {
    // Never cleared, so the answer starts once even though the buttons may stay held for many more
    // updates; letting go afterwards changes nothing.
    _isFinished = true;
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
  }
};

TESSAREL_REGISTER(Level1212SkeletonController);
TESSAREL_REGISTER(Level1212CellManager);

}  // namespace tessarel
