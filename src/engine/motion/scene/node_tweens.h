// Tweens of a node's placement, played in the node's scene.
//
//   tween::Move(*piece, target->WorldPosition(), 0.5f)->OnComplete([this] { Arrived(); });
//   tween::RotateBy(*wheel, {0, 0, -360}, 2)->SetLoops(-1,
//   motion::LoopType::Incremental).SetEase(motion::Ease::Linear);
//
// Every tween here is tied to its node (it ends silently, with no completion, once the node is destroyed) and keyed by
// (node, property): a new tween of the same property replaces the running one and starts from wherever that one left
// the value, so starting one again every frame never piles tweens up. Positions moved on one axis alone ("x", "y")
// have keys of their own, so that an x and a y tween can run together. Settings such as the ease, delay, loops and
// completion are made on the returned tween before the next frame, when it begins.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/tween.h"

namespace tessarel {
class Node;
}

namespace tessarel::tween {

using TweenPtr = std::shared_ptr<motion::Tween>;

/// World position.
TweenPtr Move(Node& node, glm::vec3 world, float duration);
/// Position in the parent's space.
TweenPtr MoveLocal(Node& node, glm::vec3 local, float duration);
/// One axis of the local position alone.
TweenPtr MoveLocalX(Node& node, float x, float duration);
TweenPtr MoveLocalY(Node& node, float y, float duration);
/// The anchored position of a layout rectangle, both axes or one alone.
TweenPtr MoveAnchored(Node& node, glm::vec2 anchored, float duration);
TweenPtr MoveAnchoredX(Node& node, float x, float duration);
TweenPtr MoveAnchoredY(Node& node, float y, float duration);
/// Local scale.
TweenPtr Scale(Node& node, glm::vec3 scale, float duration);
/// Local orientation, to Euler angles in degrees, the shortest way.
TweenPtr Rotate(Node& node, glm::vec3 eulerDegrees, float duration);
/// Local orientation turned by Euler angles in degrees. Beyond360 passes through the angles themselves (so 360 is a
/// full turn); with loops, Incremental goes on turning, Yoyo turns back and Restart starts the turn again.
TweenPtr RotateBy(Node& node, glm::vec3 eulerDegrees, float duration,
                  motion::RotateMode mode = motion::RotateMode::Beyond360);
/// Shakes the local position, orientation (Euler degrees) or scale about its start and settles on it exactly.
TweenPtr PunchPosition(Node& node, glm::vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchRotation(Node& node, glm::vec3 eulerDegrees, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchScale(Node& node, glm::vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
/// Hops to a world position in `count` jumps that rise `power` above the straight path.
TweenPtr Jump(Node& node, glm::vec3 world, float power, int count, float duration);
/// The size of a layout rectangle, whatever its anchors.
TweenPtr Size(Node& node, glm::vec2 size, float duration);

/// Counts from `from` to `to` over `duration`, calling `show` with each new whole number (the first with `from` as soon
/// as it begins, the last with `to`). It ends silently once `owner` is gone.
TweenPtr Count(Node& owner, int from, int to, float duration, std::function<void(int)> show);

}  // namespace tessarel::tween
