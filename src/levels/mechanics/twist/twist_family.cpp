/*
 * Gives twist and shake levels a node's screen angle, transition starts that tolerate a missing
 * transition, a delayed call tied to its level, and a shake test that remembers the last accepted
 * shake.
 */
#include "levels/mechanics/twist/twist_family.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/platform/clock.h"
#include "engine/scene/routine.h"

namespace tessarel::twist {

namespace {
Routine Delayed(const BaseCellManager& level, float seconds, std::function<void()> call) {
  co_await RealSeconds(seconds);
  // Asked after the wait, because the level's removal may have begun in the meantime.
  if (!IsBeingRemoved(level)) call();
}
}  // namespace

float ScreenAngle(const Node& node) {
  // Where the node's own x axis points on the screen: the turn about the screen's normal, as the UI reads it.
  const glm::vec3 x = node.WorldRotation() * glm::vec3(1, 0, 0);
  float degrees = glm::degrees(std::atan2(x.y, x.x));
  if (degrees < 0) degrees += 360;
  // A tiny negative angle such as -0.000001 becomes exactly 360 when 360 is added in float, so it
  // is brought back to 0.
  return degrees >= 360 ? degrees - 360 : degrees;
}

void StartSet(const Ref<Transition>& transition) {
  if (transition) StartTransitions(transition->node());
}

void StartFirst(Node& node) {
  if (auto* transition = node.Get<Transition>()) transition->Start();
}

void AfterRealSeconds(const BaseCellManager& level, float seconds, std::function<void()> call) {
  RunForLevel(level, Delayed(level, seconds, std::move(call)));
}

bool ShakeClock::IsShake(float squaredAcceleration, float minInterval) {
  if (squaredAcceleration < sqrShakeDetectionThreshold) return false;
  const auto now = static_cast<float>(Clock().unscaledTime);
  // After a shake at 10.0 with an interval of 0.2, frames before 10.2 are refused; they leave the
  // stored time alone, so steady shaking counts again from 10.2.
  if (now < timeSinceLastShake + minInterval) return false;
  timeSinceLastShake = now;
  return true;
}

}  // namespace tessarel::twist
