// Listeners on the phone's motion: reaching an orientation, and shaking.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "engine/input/device_motion.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Waits for the phone to reach `targetOrientation` (tested by GyroUtility with sensitivity 0; Unknown never
/// matches), then once: starts the transitions of `effectedObjects`, and reports a step when `isCallBaseNextStep`.
class OrientationListener final : public Component {
 public:
  static void Describe(Type<OrientationListener>& type);

  /// Whether the phone is in `orientation` now.
  static bool IsInOrientation(DeviceOrientation orientation);

  /// The level, when the template names none the first on the node or above.
  Ref<BaseCellManager> cellManager;
  Ref<Node> effectedObjects;
  bool isCallBaseNextStep = false;
  DeviceOrientation targetOrientation = DeviceOrientation::Unknown;
  /// Set once the orientation was reached.
  bool isChangeOriantation = false;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

/// Reports a step for each shake of the phone, up to `shakeCount` of them, at least `MinShakeInterval` seconds of
/// real time apart. A shake is an acceleration of `ShakeDetectionThreshold` g or more. SimulateShake counts as one
/// (the debug panel and tests shake with it).
class ShakeListener final : public Component {
 public:
  static void Describe(Type<ShakeListener>& type);

  void SimulateShake() { shakeFlag = true; }

  float ShakeDetectionThreshold = 3.2f;
  float MinShakeInterval = 0.2f;
  Ref<BaseCellManager> cellManager;
  int shakeCount = 1;
  float sqrShakeDetectionThreshold = 0;
  /// Real time of the last counted shake.
  float timeSinceLastShake = 0;
  int counter = 0;
  bool shakeFlag = false;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace tessarel
