// Turning, tilting or shaking the phone as a gesture.
#pragma once

#include "engine/input/device_motion.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Calls its bindings when the phone comes to rest in `orientation`, once each time it gets there; with `shake`, when
/// the phone is shaken instead. The phone must first be away from it: a level that asks to turn upright does not fire
/// at once.
class TiltGesture final : public Component {
 public:
  static void Describe(Type<TiltGesture>& type);

  DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
  bool shake = false;
  Bindings onTilt;
  Event<> tilted;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  bool armed_ = false;
};

}  // namespace tessarel::ui
