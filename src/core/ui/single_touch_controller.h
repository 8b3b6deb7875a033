// The base of controllers that follow exactly one finger.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/fingers.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Follows the first finger that touches anywhere on the screen until that finger is lifted; other fingers are
/// ignored meanwhile. While enabled it listens to the input's finger down, up and tap events. Disabling it also lets
/// go of the followed finger, whose lift it would no longer hear.
///
/// At start it works out PositionAdjustment and ScaleAdjustment for its own node (ScreenLocationUtility), with which
/// a screen point p maps to its canvas as p / ScaleAdjustment - PositionAdjustment. Subclasses override the
/// handlers and call the base versions first.
class SingleTouchController : public Component {
 public:
  static void Describe(Type<SingleTouchController>& /*type*/) {}

  /// The followed finger as it is now (its position follows it); null while no finger is followed.
  const Finger* currentFinger() const;
  glm::vec2 PositionAdjustment{0};
  glm::vec2 ScaleAdjustment{1};

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override {}

  virtual void HandleFingerUp(const Finger& finger);
  virtual void HandleFingerDown(const Finger& finger);
  virtual void HandleFingerTap(const Finger& /*finger*/) {}

 private:
  void FingerUp(const Finger& finger) { HandleFingerUp(finger); }
  void FingerDown(const Finger& finger) { HandleFingerDown(finger); }
  void FingerTap(const Finger& finger) { HandleFingerTap(finger); }

  std::optional<int> currentFingerId_;
};

}  // namespace tessarel
