/*
 * Polls the device's motion on each update and fires on the change from away to there; `armed_`
 * remembers that the phone has been seen away since the last firing.
 */
#include "engine/ui/widgets/tilt_gesture.h"

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel::ui {

void TiltGesture::Describe(Type<TiltGesture>& type) {
  type.Field("orientation", &TiltGesture::orientation);
  type.Field("shake", &TiltGesture::shake);
  type.Field("onTilt", &TiltGesture::onTilt);
}
TESSAREL_REGISTER(TiltGesture);

// Also forgets an arming from before a disable.
void TiltGesture::OnEnable() { armed_ = false; }

void TiltGesture::OnUpdate() {
  const DeviceMotion& motion = scene().System<InputSystem>().motion();
  const bool there = shake ? motion.IsShaking() : motion.orientation() == orientation;
  if (!there) {
    armed_ = true;
    return;
  }
  if (!armed_) return;
  armed_ = false;
  tilted.Raise();
  onTilt.Invoke();
}

}  // namespace tessarel::ui
