/*
 * Builds tweens that drive a node's position, rotation, scale or size, or that count through whole
 * numbers. Each placement function pairs a getter with a setter on the node, hands them to a
 * motion factory and passes the result to PlayOn, which ties it to the node's life, keys it and
 * plays it in the node's scene. The closures hold a raw node pointer, so they rely on that tie to
 * stop them once the node is gone. Functions with the same key string compete for one slot, even
 * when one works in world space and another in local space.
 */
#include "engine/motion/scene/node_tweens.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/motion/scene/node_property.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scale_heading.h"
#include "engine/scene/scene.h"

namespace tessarel::tween {
namespace {

/// Ties a tween to its node, keys it and plays it in the node's scene.
TweenPtr PlayOn(Node& node, std::string property, TweenPtr tween) {
  // The string has to match exactly between functions that should replace one another: "position"
  // serves Move, MoveLocal, MoveAnchored, PunchPosition and Jump.
  tween->SetTarget(node.LifeToken()).SetKey(&node, std::move(property));
  return Tweens(node.scene()).Play(std::move(tween));
}

glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }

}  // namespace

TweenPtr Move(Node& node, glm::vec3 world, float duration) {
  Node* n = &node;
  // Getter and setter both work in world space, like the target, so the start and end can be
  // blended whatever the parent's transform is.
  return PlayOn(node, "position",
                motion::To<glm::vec3>([n] { return n->WorldPosition(); },
                                      [n](const glm::vec3& p) { n->SetWorldPosition(p); }, world, duration));
}

TweenPtr MoveLocal(Node& node, glm::vec3 local, float duration) {
  Node* n = &node;
  return PlayOn(node, "position",
                motion::To<glm::vec3>([n] { return n->localPosition(); },
                                      [n](const glm::vec3& p) { n->SetLocalPosition(p); }, local, duration));
}

TweenPtr MoveLocalX(Node& node, float x, float duration) {
  Node* n = &node;
  // The setter reads the local position afresh at each write and replaces x alone. If y and z were
  // captured once at the start, a y tween running alongside would be undone every frame.
  return PlayOn(
      node, "position.x",
      motion::To<float>([n] { return n->localPosition().x; },
                        [n](const float& v) { n->SetLocalPosition(WithX(n->localPosition(), v)); }, x, duration));
}

TweenPtr MoveLocalY(Node& node, float y, float duration) {
  Node* n = &node;
  return PlayOn(
      node, "position.y",
      motion::To<float>([n] { return n->localPosition().y; },
                        [n](const float& v) { n->SetLocalPosition(WithY(n->localPosition(), v)); }, y, duration));
}

TweenPtr MoveAnchored(Node& node, glm::vec2 anchored, float duration) {
  Node* n = &node;
  return PlayOn(node, "position",
                motion::To<glm::vec2>([n] { return n->anchoredPosition(); },
                                      [n](const glm::vec2& p) { n->SetAnchoredPosition(p); }, anchored, duration));
}

TweenPtr MoveAnchoredX(Node& node, float x, float duration) {
  Node* n = &node;
  // The key is the one MoveLocalX uses, so the two replace each other on the same node.
  return PlayOn(node, "position.x",
                motion::To<float>([n] { return n->anchoredPosition().x; },
                                  [n](const float& v) {
                                    // The current y is read at write time, which lets
                                    // MoveAnchoredY run at the same time.
                                    n->SetAnchoredPosition({v, n->anchoredPosition().y});
                                  },
                                  x, duration));
}

TweenPtr MoveAnchoredY(Node& node, float y, float duration) {
  Node* n = &node;
  return PlayOn(node, "position.y",
                motion::To<float>([n] { return n->anchoredPosition().y; },
                                  [n](const float& v) {
                                    n->SetAnchoredPosition({n->anchoredPosition().x, v});
                                  },
                                  y, duration));
}

TweenPtr Scale(Node& node, glm::vec3 scale, float duration) {
  Node* n = &node;
  return PlayOn(node, "scale",
                motion::To<glm::vec3>([n] { return n->localScale(); },
                                      [n, scale](const glm::vec3& s) {
                                        n->SetLocalScale(s);
                                        // Notes the scale being headed for, not the one just
                                        // written: going from 1 to 2, the write at 1.5 still notes
                                        // 2.
                                        NoteScaleHeading(*n, scale);
                                      },
                                      scale, duration));
}

TweenPtr Rotate(Node& node, glm::vec3 eulerDegrees, float duration) {
  // The end orientation as the node reads Euler angles; a quaternion tween turns the shortest way to it.
  Node* n = &node;
  // Only the end orientation counts, not the path through the angles: from 0 to 270 about z the
  // node turns 90 the other way, and a target of 360 is no turn at all.
  return PlayOn(
      node, "rotation",
      motion::To<glm::quat>([n] { return n->localRotation(); }, [n](const glm::quat& q) { n->SetLocalRotation(q); },
                            EulerRotation(eulerDegrees), duration));
}

TweenPtr RotateBy(Node& node, glm::vec3 eulerDegrees, float duration, motion::RotateMode mode) {
  Node* n = &node;
  auto tween = motion::Rotate([n] { return n->localRotation(); }, [n](const glm::quat& q) { n->SetLocalRotation(q); },
                              eulerDegrees, duration, mode);
  // Makes the angles an amount added to the starting orientation instead of an orientation to
  // reach.
  tween->SetRelative();
  return PlayOn(node, "rotation", std::move(tween));
}

TweenPtr PunchPosition(Node& node, glm::vec3 amount, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  // Sharing the "position" key means that a punch started during a move replaces it, and the node
  // then shakes about the point the move had reached.
  return PlayOn(
      node, "position",
      motion::Punch<glm::vec3>([n] { return n->localPosition(); }, [n](const glm::vec3& p) { n->SetLocalPosition(p); },
                               amount, duration, vibrato, elasticity));
}

TweenPtr PunchRotation(Node& node, glm::vec3 eulerDegrees, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  return PlayOn(
      node, "rotation",
      motion::PunchRotation([n] { return n->localRotation(); }, [n](const glm::quat& q) { n->SetLocalRotation(q); },
                            eulerDegrees, duration, vibrato, elasticity));
}

TweenPtr PunchScale(Node& node, glm::vec3 amount, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  // Writes the scale without noting a heading, unlike Scale.
  return PlayOn(
      node, "scale",
      motion::Punch<glm::vec3>([n] { return n->localScale(); }, [n](const glm::vec3& s) { n->SetLocalScale(s); },
                               amount, duration, vibrato, elasticity));
}

TweenPtr Jump(Node& node, glm::vec3 world, float power, int count, float duration) {
  Node* n = &node;
  return PlayOn(
      node, "position",
      motion::Jump<glm::vec3>([n] { return n->WorldPosition(); }, [n](const glm::vec3& p) { n->SetWorldPosition(p); },
                              world, power, count, duration));
}

TweenPtr Size(Node& node, glm::vec2 size, float duration) {
  Node* n = &node;
  // This key is separate from the position and scale keys, so a resize can run beside those
  // tweens.
  return PlayOn(
      node, "size",
      motion::To<glm::vec2>([n] { return n->Size(); }, [n](const glm::vec2& s) { n->SetSize(s); }, size, duration));
}

TweenPtr Count(Node& owner, int from, int to, float duration, std::function<void(int)> show) {
  // The shown number lives with the tween: the getter gives the start, the setter reports each change once.
  struct Counter {
    int from;
    // Empty until the first report, so the first number is shown whatever it is, 0 included.
    std::optional<int> shown;
    std::function<void(int)> show;
  };
  auto counter = std::make_shared<Counter>(Counter{from, std::nullopt, std::move(show)});
  auto tween = motion::To<int>([counter] { return counter->from; },
                               [counter](const int& value) {
                                 // Frames that give the same number again are dropped: values of
                                 // 3, 3, 4, 4, 5 call show with 3, 4 and 5.
                                 if (counter->shown == value) return;
                                 counter->shown = value;
                                 if (counter->show) counter->show(value);
                               },
                               to, duration);
  // Tied to the owner but given no key, so several counts on one owner run side by side instead of
  // replacing each other.
  tween->SetOwner(owner.LifeToken());
  return Tweens(owner.scene()).Play(std::move(tween));
}

}  // namespace tessarel::tween
