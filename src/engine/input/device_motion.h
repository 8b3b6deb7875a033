// The phone's motion sensors, as a stand-in moved by commands: the desktop strip's buttons and keys, and the driver.
#pragma once

#include "engine/scene/enum_names.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace tessarel {

/// The device's orientation codes.
enum class DeviceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

/// The orientation that an acceleration (in g) shows: the axis along which it exceeds 0.85 g, Unknown when none does
/// (the phone is between two orientations, or shaken).
DeviceOrientation OrientationFromAcceleration(glm::vec3 acceleration);

/// Accelerometer and gyroscope of a phone lying in a hand or on a desk.
///
/// Device axes: x to the right of the screen, y to its top, z out of the screen towards the viewer. At rest upright
/// in portrait the acceleration is (0, -1, 0) g; face up on a desk it is (0, 0, -1). The attitude turns device axes
/// into the reference frame, in which upright portrait is the identity.
///
/// Each command moves the phone smoothly over `kTurnSeconds`; a command given during a move starts from where the
/// phone is. A shake is one jolt along the phone's length whose acceleration reaches 3.2 g or more for a little under
/// 0.2 s, so a listener that counts shakes at least 0.2 s apart counts one.
class DeviceMotion {
 public:
  static constexpr double kTurnSeconds = 0.3;
  static constexpr double kShakeSeconds = 0.3;
  /// The jolt's peak, in g, added to gravity.
  static constexpr float kShakePeak = 4;
  /// |acceleration| from which the phone counts as shaken.
  static constexpr float kShakeThreshold = 3.2f;

  /// Turns a quarter to the left (counter-clockwise, seen from the screen) or to the right, about the screen's normal.
  void TurnLeft();
  void TurnRight();
  /// Lays the phone on its back, screen up (or down); given again, stands it up again.
  void FaceUp();
  void FaceDown();
  /// Moves to the position of an orientation code; Unknown does nothing.
  void TiltTo(DeviceOrientation orientation);
  void Shake();

  /// Advances the moves to `now` (real seconds). The input system calls it once a frame.
  void Update(double now);

  /// Freezes what the readings below report at the phone's resting reading of this moment (a jolt under way left
  /// out), while the commands go on moving the phone itself; Hold(false) reports the phone again. Whatever takes all
  /// input for a while (a full-screen ad) holds them, so a shake under it reaches nobody.
  void Hold(bool held);
  bool IsHeld() const { return held_.has_value(); }

  /// Acceleration in g.
  glm::vec3 acceleration() const { return held_ ? held_->acceleration : acceleration_; }
  glm::quat attitude() const { return held_ ? held_->attitude : attitude_; }
  DeviceOrientation orientation() const { return OrientationFromAcceleration(acceleration()); }
  bool IsShaking() const { return glm::length(acceleration()) >= kShakeThreshold; }
  /// The phone itself, held or not (the strip draws it).
  glm::vec3 liveAcceleration() const { return acceleration_; }
  glm::quat liveAttitude() const { return attitude_; }
  /// The orientation the phone is moving to or resting in.
  DeviceOrientation target() const;

 private:
  enum class Lie { Upright, FaceUp, FaceDown };
  glm::quat TargetAttitude() const;
  void MoveToTarget();

  Lie lie_ = Lie::Upright;
  int quarterTurns_ = 0;  // counter-clockwise, 0 to 3
  double now_ = 0;
  glm::quat from_{1, 0, 0, 0};
  std::optional<double> moveStart_;
  std::optional<double> shakeStart_;
  bool shakeRequested_ = false;
  glm::quat attitude_{1, 0, 0, 0};
  glm::vec3 acceleration_{0, -1, 0};
  struct Reading {
    glm::quat attitude;
    glm::vec3 acceleration;
  };
  std::optional<Reading> held_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::DeviceOrientation, {tessarel::DeviceOrientation::Unknown, "Unknown"},
                    {tessarel::DeviceOrientation::Portrait, "Portrait"},
                    {tessarel::DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                    {tessarel::DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
                    {tessarel::DeviceOrientation::LandscapeRight, "LandscapeRight"},
                    {tessarel::DeviceOrientation::FaceUp, "FaceUp"},
                    {tessarel::DeviceOrientation::FaceDown, "FaceDown"});
