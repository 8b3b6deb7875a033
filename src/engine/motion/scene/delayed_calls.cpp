/*
 * Schedules calls on the tween runner of the owner's scene, passing the owner's life token with
 * each so that the call is tied to it. The functions differ in time mode, Unscaled for Later and
 * Scaled for the Invoke pair, and in whether the call repeats.
 */
#include "engine/motion/scene/delayed_calls.h"

#include "engine/motion/scene/tween_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessarel {

std::shared_ptr<motion::Tween> Later(const Component& owner, float seconds, std::function<void()> call) {
  return Tweens(owner.scene())
      .runner()
      .DelayedCall(seconds, std::move(call), owner.LifeToken(), motion::TimeMode::Unscaled);
}

// Tied to the node's life, so it does not depend on any one component staying there.
std::shared_ptr<motion::Tween> Later(const Node& owner, float seconds, std::function<void()> call) {
  return Tweens(owner.scene())
      .runner()
      .DelayedCall(seconds, std::move(call), owner.LifeToken(), motion::TimeMode::Unscaled);
}

std::shared_ptr<motion::Tween> InvokeLater(const Component& owner, float seconds, std::function<void()> call) {
  return Tweens(owner.scene())
      .runner()
      .DelayedCall(seconds, std::move(call), owner.LifeToken(), motion::TimeMode::Scaled);
}

// With `first` 0 and `every` 0.5 the calls fall at 0, 0.5, 1 and so on.
std::shared_ptr<motion::Tween> InvokeRepeating(const Component& owner, float first, float every,
                                               std::function<void()> call) {
  return Tweens(owner.scene())
      .runner()
      .RepeatingCall(first, every, std::move(call), owner.LifeToken(), motion::TimeMode::Scaled);
}

}  // namespace tessarel
