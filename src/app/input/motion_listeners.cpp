/*
 * Polls the phone's motion each frame and turns it into level steps. Both listeners find their
 * level at start and test in OnUpdate: one stops after its first match, the other counts up to a
 * limit with a pause between counts. Orientation is asked of GyroUtility, while shaking reads the
 * acceleration from the scene's input system.
 */
#include "app/input/motion_listeners.h"

#include <glm/geometric.hpp>

#include "app/input/collision_listeners.h"
#include "app/input/gyro_utility.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(OrientationListener);
TESSAREL_REGISTER(ShakeListener);

void OrientationListener::Describe(Type<OrientationListener>& type) {
  type.Field("cellManager", &OrientationListener::cellManager);
  type.Field("effectedObjects", &OrientationListener::effectedObjects);
  type.Field("isCallBaseNextStep", &OrientationListener::isCallBaseNextStep);
  type.Field("targetOrientation", &OrientationListener::targetOrientation);
}

bool OrientationListener::IsInOrientation(DeviceOrientation orientation) {
  // Sensitivity 0 asks for more than 0.8 g on the axis under the accelerometer method, and allows
  // 45 degrees either side under the gyroscope's.
  switch (orientation) {
    case DeviceOrientation::Portrait:
      return GyroUtility::IsNotRolled(0);
    case DeviceOrientation::PortraitUpsideDown:
      return GyroUtility::IsRolledUpsideDown(0);
    case DeviceOrientation::LandscapeLeft:
      return GyroUtility::IsRolledLeft(0);
    case DeviceOrientation::LandscapeRight:
      return GyroUtility::IsRolledRight(0);
    case DeviceOrientation::FaceUp:
      return GyroUtility::IsFacedUpwards(0);
    case DeviceOrientation::FaceDown:
      return GyroUtility::IsFacedDownwards(0);
    case DeviceOrientation::Unknown:
      break;
  }
  return false;
}

void OrientationListener::OnStart() {
  if (!cellManager) cellManager = LevelAt(node());
  // The reference is shared by the whole process, so a listener that starts later replaces the one
  // taken here.
  GyroUtility::ResetRotation();
}

void OrientationListener::OnUpdate() {
  if (isChangeOriantation || !IsInOrientation(targetOrientation)) return;
  if (effectedObjects) StartTransitions(*effectedObjects);
  // Set even when there is nothing to start or report, and before NextStep, so the step already
  // sees the orientation as reached.
  isChangeOriantation = true;
  if (isCallBaseNextStep && cellManager) cellManager->NextStep();
}

void ShakeListener::Describe(Type<ShakeListener>& type) {
  type.Field("ShakeDetectionThreshold", &ShakeListener::ShakeDetectionThreshold);
  type.Field("MinShakeInterval", &ShakeListener::MinShakeInterval);
  type.Field("cellManager", &ShakeListener::cellManager);
  type.Field("shakeCount", &ShakeListener::shakeCount);
  type.Operation("SimulateShake", &ShakeListener::SimulateShake);
}

void ShakeListener::OnStart() {
  // Squared once so that OnUpdate can compare without a square root: 3.2 g becomes 10.24. Changing
  // ShakeDetectionThreshold after start therefore has no effect.
  sqrShakeDetectionThreshold = ShakeDetectionThreshold * ShakeDetectionThreshold;
  if (!cellManager) cellManager = LevelAt(node());
}

void ShakeListener::OnUpdate() {
  const glm::vec3 a = scene().System<InputSystem>().motion().acceleration();
  const bool shaken = glm::dot(a, a) >= sqrShakeDetectionThreshold || shakeFlag;
  // Cleared before the checks below, so a simulated shake that comes too early or past the limit
  // is dropped and not kept for later.
  shakeFlag = false;
  const auto now = static_cast<float>(Clock().unscaledTime);
  // With an interval of 0.2, a shake counted at 5.0 s blocks others until 5.2 s. A shakeCount of 0
  // lets none through.
  if (!shaken || now < timeSinceLastShake + MinShakeInterval || counter == shakeCount) return;
  timeSinceLastShake = now;
  if (cellManager) cellManager->NextStep();
  ++counter;
}

}  // namespace tessarel
