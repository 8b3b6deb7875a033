/*
 * Commands change only the wanted pose, a lie plus a number of quarter turns, or request a jolt;
 * Update then turns the attitude towards that pose and derives the acceleration from it. Gravity
 * is therefore always consistent with the attitude, and the jolt is added on top for its short
 * duration. Readings change only when Update runs, with times from one clock.
 */
#include "engine/input/device_motion.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tessarel {

namespace {

constexpr float kOrientationThreshold = 0.85f;
const glm::vec3 kGravity{0, -1, 0};

// Upright orientations by counter-clockwise quarter turns from portrait.
constexpr DeviceOrientation kUprightByTurns[] = {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                                                 DeviceOrientation::PortraitUpsideDown,
                                                 DeviceOrientation::LandscapeRight};

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// Plain gravity has length 1, so at most one axis can pass 0.85 (two would need a squared length
// above 1.445) and the order of the tests does not matter. Halfway through a quarter turn two axes
// show about 0.71 each, which gives Unknown.
DeviceOrientation OrientationFromAcceleration(glm::vec3 a) {
  if (a.y < -kOrientationThreshold) return DeviceOrientation::Portrait;
  if (a.y > kOrientationThreshold) return DeviceOrientation::PortraitUpsideDown;
  if (a.x < -kOrientationThreshold) return DeviceOrientation::LandscapeLeft;
  if (a.x > kOrientationThreshold) return DeviceOrientation::LandscapeRight;
  if (a.z < -kOrientationThreshold) return DeviceOrientation::FaceUp;
  if (a.z > kOrientationThreshold) return DeviceOrientation::FaceDown;
  return DeviceOrientation::Unknown;
}

void DeviceMotion::TurnLeft() {
  quarterTurns_ = (quarterTurns_ + 1) % 4;
  MoveToTarget();
}

void DeviceMotion::TurnRight() {
  // Three turns forward equal one back and keep the index within 0 to 3: from 0 this gives 3,
  // LandscapeRight.
  quarterTurns_ = (quarterTurns_ + 3) % 4;
  MoveToTarget();
}

void DeviceMotion::FaceUp() {
  lie_ = lie_ == Lie::FaceUp ? Lie::Upright : Lie::FaceUp;
  MoveToTarget();
}

void DeviceMotion::FaceDown() {
  lie_ = lie_ == Lie::FaceDown ? Lie::Upright : Lie::FaceDown;
  MoveToTarget();
}

void DeviceMotion::TiltTo(DeviceOrientation orientation) {
  if (orientation == DeviceOrientation::Unknown) return;
  if (orientation == DeviceOrientation::FaceUp || orientation == DeviceOrientation::FaceDown) {
    // The quarter turns are kept while the phone lies flat, so standing it up again returns it to
    // its former upright orientation.
    lie_ = orientation == DeviceOrientation::FaceUp ? Lie::FaceUp : Lie::FaceDown;
  } else {
    lie_ = Lie::Upright;
    quarterTurns_ = int(std::find(std::begin(kUprightByTurns), std::end(kUprightByTurns), orientation) -
                        std::begin(kUprightByTurns));
  }
  MoveToTarget();
}

void DeviceMotion::Shake() { shakeRequested_ = true; }

void DeviceMotion::Hold(bool held) {
  if (!held) {
    held_.reset();
  } else if (!held_) {
    // Computed from the attitude rather than copied from acceleration_, which may contain part of
    // a jolt. Holding again while held keeps the first reading.
    held_ = Reading{attitude_, glm::inverse(attitude_) * kGravity};
  }
}

DeviceOrientation DeviceMotion::target() const {
  if (lie_ == Lie::FaceUp) return DeviceOrientation::FaceUp;
  if (lie_ == Lie::FaceDown) return DeviceOrientation::FaceDown;
  return kUprightByTurns[quarterTurns_];
}

glm::quat DeviceMotion::TargetAttitude() const {
  // Lying face up tips the top away from the viewer; the quarter turns spin the phone about its own screen normal.
  float lieAngle = 0;
  if (lie_ == Lie::FaceUp) lieAngle = -glm::half_pi<float>();
  if (lie_ == Lie::FaceDown) lieAngle = glm::half_pi<float>();
  const glm::quat lie = glm::angleAxis(lieAngle, glm::vec3(1, 0, 0));
  const glm::quat spin = glm::angleAxis(glm::half_pi<float>() * float(quarterTurns_), glm::vec3(0, 0, 1));
  // The spin is applied first, about the device's own z axis, and then the lie. Flat gravity runs
  // along that axis, so it reads the same for any number of quarter turns.
  return lie * spin;
}

void DeviceMotion::MoveToTarget() {
  from_ = attitude_;
  moveStart_ = now_;
}

void DeviceMotion::Update(double now) {
  now_ = now;
  if (shakeRequested_) {
    shakeRequested_ = false;
    shakeStart_ = now;
  }
  if (moveStart_) {
    const float t = float(std::clamp((now - *moveStart_) / kTurnSeconds, 0.0, 1.0));
    // The slerp takes the shorter arc, so going from three turns to none is one quarter turn, not
    // three back. Normalizing keeps rounding errors from building up.
    attitude_ = glm::normalize(glm::slerp(from_, TargetAttitude(), SmoothStep(t)));
    if (t >= 1) moveStart_.reset();
  }
  acceleration_ = glm::inverse(attitude_) * kGravity;
  if (shakeStart_) {
    // The jolt is added after gravity has been computed afresh, so it never accumulates over
    // frames. In portrait, halfway through at 0.15 s, y is -1 - 4 = -5 g.
    const double t = (now - *shakeStart_) / kShakeSeconds;
    if (t >= 1) {
      shakeStart_.reset();
    } else {
      // One push towards the phone's bottom, rising and falling like half a sine.
      acceleration_.y -= kShakePeak * float(std::sin(glm::pi<double>() * t));
    }
  }
}

}  // namespace tessarel
