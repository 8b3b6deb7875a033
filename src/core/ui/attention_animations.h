// Attention animations that screens put on their objects: a wobbling promotion badge, a breathing pulse and a shake
// on demand.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Wobbles its object for ever: a turn punch of 10 degrees about z over 1 s (8 vibrations), then 2 s of rest. With
/// `isPulsing` it also scales the object to 1.1 and back to 1 (z 0), a second each way, for ever. Both start with the
/// component and end with the object: once it is destroyed nothing more of them runs.
class PromotionAnimController final : public Component {
 public:
  static void Describe(Type<PromotionAnimController>& type);

  bool isPulsing() const { return isPulsing_; }
  void SetPulsing(bool pulsing) { isPulsing_ = pulsing; }

  /// The wobble and the pulse, once started (the pulse only with `isPulsing`).
  const std::shared_ptr<motion::Sequence>& mySequence() const { return mySequence_; }
  const std::shared_ptr<motion::Sequence>& pulseSequence() const { return pulseSequence_; }

 protected:
  void OnStart() override;

 private:
  bool isPulsing_ = false;
  std::shared_ptr<motion::Sequence> mySequence_;
  std::shared_ptr<motion::Sequence> pulseSequence_;
};

/// Breathes its object's scale between `downScaleMultiplier` and `upScaleMultiplier` (z 0), `loopDuration` seconds of
/// game time each way. Enabling and disabling it put the scale back to (1, 1, 0).
class PulseAnimController final : public Component {
 public:
  static void Describe(Type<PulseAnimController>& type);

  float upScaleMultiplier = 1.1f;
  float downScaleMultiplier = 1;
  float loopDuration = 1;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  glm::vec2 downScale_{1};
  glm::vec2 upScale_{1};
  bool isUpscaling_ = true;
  float lerp_ = 1;
  float t_ = 0;
};

/// Shakes its object's position on demand. The direction, power and duration come with the template; all zero means
/// no shake at all.
class ShakeObjectBehaviour final : public Component {
 public:
  static void Describe(Type<ShakeObjectBehaviour>& type);

  glm::vec3 shakeDirection{0};
  float shakePower = 0;
  float shakeDuration = 0;

  /// Punches the local position by `shakeDirection` x `shakePower` over `shakeDuration` seconds (10 vibrations,
  /// elasticity 1), settling exactly where it started, then calls `callback` when there is one. Nothing runs once the
  /// object or this component is gone.
  void ShakeTransform(std::function<void()> callback = {});
};

}  // namespace tessarel
