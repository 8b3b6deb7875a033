#include "engine/ui/widgets/twist_rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"
#include "engine/ui/widgets/gesture_area.h"

namespace tessarel::ui {

void TwistRotate::Describe(Type<TwistRotate>& type) {
  type.Field("anywhere", &TwistRotate::anywhere);
  type.Field("onTwisted", &TwistRotate::onTwisted);
}
TESSAREL_REGISTER(TwistRotate);

void TwistRotate::OnEnable() { scene().System<InputSystem>().onTwist.Add(this, &TwistRotate::OnTwist); }

void TwistRotate::OnDisable() { scene().System<InputSystem>().onTwist.Remove(this, &TwistRotate::OnTwist); }

void TwistRotate::OnTwist(const FrameGesture& gesture) {
  if (IsDestroying() || !(anywhere || OnRect(node(), gesture.center))) return;
  // About the screen's normal, in world space, so that a mirrored node turns the way the fingers do.
  const glm::quat turn = glm::angleAxis(glm::radians(gesture.degrees), glm::vec3(0, 0, 1));
  node().SetWorldRotation(turn * node().WorldRotation());
  twisted.Raise(gesture.degrees);
  onTwisted.Invoke();
}

}  // namespace tessarel::ui
