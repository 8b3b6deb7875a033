/*
 * Moves, turns and scales scene nodes to draw the player's eye. PromotionAnimController and
 * ShakeObjectBehaviour hand tweens to the scene's tween system, while PulseAnimController works
 * out its scale itself on each update. The tweens reach the node through a raw pointer, so each
 * one played is given the node's life token as its target.
 */
#include "core/ui/attention_animations.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/motion/scene/tween_system.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {
namespace {

std::shared_ptr<motion::Tween> ScaleTo(Node& node, glm::vec3 scale, float duration) {
  // The lambdas do not own the node; the caller sets the target on the sequence that holds this
  // tween.
  Node* n = &node;
  return motion::To<glm::vec3>([n] { return n->localScale(); }, [n](const glm::vec3& s) { n->SetLocalScale(s); }, scale,
                               duration);
}

}  // namespace

void PromotionAnimController::Describe(Type<PromotionAnimController>& type) {
  type.Field("isPulsing", &PromotionAnimController::isPulsing_);
}

void PromotionAnimController::OnStart() {
  Node* n = &node();
  mySequence_ = motion::Sequence::Make();
  mySequence_
      ->Append(motion::PunchRotation([n] { return n->localRotation(); },
                                     [n](const glm::quat& q) { n->SetLocalRotation(q); }, {0, 0, 10}, 1, 8, 1))
      .AppendInterval(2);
  mySequence_->SetLoops(-1).SetTarget(n->LifeToken());
  Tweens(scene()).Play(mySequence_);
  if (!isPulsing_) return;
  // A sequence of its own lets the pulse keep its own rhythm beside the punch. They do not clash,
  // as one writes scale and the other rotation.
  pulseSequence_ = motion::Sequence::Make();
  pulseSequence_->Append(ScaleTo(*n, {1.1f, 1.1f, 0}, 1)).Append(ScaleTo(*n, {1, 1, 0}, 1));
  pulseSequence_->SetLoops(-1).SetTarget(n->LifeToken());
  Tweens(scene()).Play(pulseSequence_);
}

void PulseAnimController::Describe(Type<PulseAnimController>& type) {
  type.Field("upScaleMultiplier", &PulseAnimController::upScaleMultiplier);
  type.Field("downScaleMultiplier", &PulseAnimController::downScaleMultiplier);
  type.Field("loopDuration", &PulseAnimController::loopDuration);
}

void PulseAnimController::OnCreate() {
  // The multipliers are read only here, so changing them later has no effect on the running pulse;
  // loopDuration is read on every update.
  downScale_ = glm::vec2(1) * downScaleMultiplier;
  upScale_ = glm::vec2(1) * upScaleMultiplier;
}

void PulseAnimController::OnEnable() { node().SetLocalScale({1, 1, 0}); }

void PulseAnimController::OnDisable() { node().SetLocalScale({1, 1, 0}); }

void PulseAnimController::OnUpdate() {
  t_ += Clock().deltaTime;
  // loopDuration covers one direction, so a full pulse takes two. With a duration of 1, t_ 0.9 and
  // a step of 0.2, the sum 1.1 passes the limit: t_ restarts at 0 and the blend begins from the
  // end just reached.
  if (t_ > loopDuration) {
    t_ = 0;
    isUpscaling_ = !isUpscaling_;
  }
  lerp_ = t_ / loopDuration;
  const float blend = std::clamp(lerp_, 0.0f, 1.0f);
  const glm::vec2 scale = isUpscaling_ ? glm::mix(downScale_, upScale_, blend) : glm::mix(upScale_, downScale_, blend);
  node().SetLocalScale({scale, 0});
}

void ShakeObjectBehaviour::Describe(Type<ShakeObjectBehaviour>& type) {
  type.Field("shakeDirection", &ShakeObjectBehaviour::shakeDirection);
  type.Field("shakePower", &ShakeObjectBehaviour::shakePower);
  type.Field("shakeDuration", &ShakeObjectBehaviour::shakeDuration);
}

void ShakeObjectBehaviour::ShakeTransform(std::function<void()> callback) {
  Node* n = &node();
  // The direction is scaled by the power: (1, 0, 0) with power 5 punches by (5, 0, 0).
  auto punch =
      motion::Punch<glm::vec3>([n] { return n->localPosition(); }, [n](const glm::vec3& p) { n->SetLocalPosition(p); },
                               shakeDirection * shakePower, shakeDuration, 10, 1);
  // Tied to two lives: the node's as target and this component's as owner.
  punch->SetTarget(n->LifeToken()).SetOwner(LifeToken());
  if (callback) punch->OnComplete(std::move(callback));
  Tweens(scene()).Play(std::move(punch));
}

TESSAREL_REGISTER(PromotionAnimController);
TESSAREL_REGISTER(PulseAnimController);
TESSAREL_REGISTER(ShakeObjectBehaviour);

}  // namespace tessarel
