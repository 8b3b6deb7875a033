/*
 * Input events reach the private forwarders, which call the virtual handlers, so subclasses
 * override behaviour without subscribing themselves. The base handlers maintain a single finger
 * id, and currentFinger looks that id up on each call.
 */
#include "core/ui/single_touch_controller.h"

#include "core/ui/screen_location.h"
#include "engine/input/input_system.h"
#include "engine/scene/node.h"

namespace tessarel {

void SingleTouchController::OnStart() {
  // Worked out once; a node moved or rescaled later keeps the old adjustments until they are
  // calculated again.
  const auto adjustments = ScreenLocationUtility::CalculateAdjustments(node());
  PositionAdjustment = adjustments.position;
  ScaleAdjustment = adjustments.scale;
}

void SingleTouchController::OnEnable() {
  auto& input = scene().System<InputSystem>();
  input.onFingerUp.Add(this, &SingleTouchController::FingerUp);
  input.onFingerDown.Add(this, &SingleTouchController::FingerDown);
  input.onFingerTap.Add(this, &SingleTouchController::FingerTap);
}

void SingleTouchController::OnDisable() {
  auto& input = scene().System<InputSystem>();
  input.onFingerUp.Remove(this, &SingleTouchController::FingerUp);
  input.onFingerDown.Remove(this, &SingleTouchController::FingerDown);
  input.onFingerTap.Remove(this, &SingleTouchController::FingerTap);
  // The lift of a finger followed now would go unheard, and the controller would ignore every finger after it.
  currentFingerId_.reset();
}

const Finger* SingleTouchController::currentFinger() const {
  if (!currentFingerId_) return nullptr;
  return scene().System<InputSystem>().fingers().Find(*currentFingerId_);
}

void SingleTouchController::HandleFingerDown(const Finger& finger) {
  // A second finger already down is not adopted when the first lifts; only a new touch is.
  if (!currentFingerId_) currentFingerId_ = finger.id;
}

void SingleTouchController::HandleFingerUp(const Finger& finger) {
  // An empty optional equals no id, so lifting an unfollowed finger changes nothing.
  if (currentFingerId_ == finger.id) currentFingerId_.reset();
}

TESSAREL_REGISTER(SingleTouchController);

}  // namespace tessarel
