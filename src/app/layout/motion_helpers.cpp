/*
 * Rotates nodes in three ways: from the held finger's position on each update, from drag events,
 * or through a tween begun once in OnStart. The first two set the rotation themselves, while
 * Rotator hands its fields to the tween and does nothing more.
 */
#include "app/layout/motion_helpers.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "core/logging/extensions.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(LookAtClick);
TESSAREL_REGISTER(RotateCanvasObject);
TESSAREL_REGISTER(Rotator);

void LookAtClick::OnUpdate() {
  const auto fingers = scene().System<InputSystem>().fingers().all();
  const auto held = std::find_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.down; });
  if (held == fingers.end()) return;
  const glm::vec3 o = node().WorldPosition();
  const glm::vec2 p = held->position;
  // The angle runs from the finger to the node: a finger straight below the node gives 90 degrees.
  const float angle = std::atan2(o.y - p.y, o.x - p.x);
  node().SetWorldRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void RotateCanvasObject::Describe(Type<RotateCanvasObject>& type) {
  type.Field("rotationSpeed", &RotateCanvasObject::rotationSpeed);
}

void RotateCanvasObject::OnDrag(const PointerEvent& event) {
  // A drag of 10 points at speed 1000 in a frame of 0.02 gives 10 * 0.1 * 1000 * 0.02 = 20
  // degrees.
  const float degrees = event.delta.x * kAxisPerPoint * rotationSpeed * Clock().deltaTime;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
  node().SetLocalRotation(node().localRotation() * turn);
}

void Rotator::Describe(Type<Rotator>& type) {
  type.Field("EulerAngles", &Rotator::EulerAngles);
  type.Field("loops", &Rotator::loops);
  type.Field("duration", &Rotator::duration);
  type.Field("loopType", &Rotator::loopType);
  type.Field("rotateMode", &Rotator::rotateMode);
}

void Rotator::OnStart() {
  if (duration <= 0 && loops < 0) {
    // A loop of no length would turn for ever within one frame.
    Extensions::Error(*this, "An endless rotation needs a duration of at least one second: " + node().Path());
    return;
  }
  // Field values outside the listed modes are pulled to the nearest one, so a rotateMode of 7 acts
  // as 3.
  const auto mode = static_cast<motion::RotateMode>(std::clamp(rotateMode, 0, 3));
  const auto loop = static_cast<motion::LoopType>(std::clamp(loopType, 0, 2));
  tween::RotateBy(node(), EulerAngles, static_cast<float>(duration), mode)
      ->SetLoops(loops, loop)
      .SetEase(motion::Ease::Linear);
}

}  // namespace tessarel
