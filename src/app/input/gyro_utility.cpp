/*
 * Answers which way the device faces and how it is rolled. Readings come from one motion device, a
 * substitute given to UseDevice or else the running scene's, and DetectionMethod picks whether the
 * checks use the device's own orientation code, the acceleration or angles from the attitude. For
 * angles, Fetch remaps the attitude's axes, WithoutSwing keeps the turn about one axis and
 * EulerDegrees turns it into degrees. The method, the enabled flag and the reference rotation are
 * static, so a change affects every caller.
 */
#include "app/input/gyro_utility.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "core/runtime/game_runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"

namespace tessarel {

bool GyroUtility::GyroEnabled = false;
OrientationDetectionMethod GyroUtility::DetectionMethod = OrientationDetectionMethod::Acceleration;
glm::quat GyroUtility::referenceRotation{1, 0, 0, 0};

namespace {

// Not owned: the device must outlive its use here, and passing null to UseDevice goes back to the
// scene's.
const DeviceMotion* overrideDevice = nullptr;

/// A quaternion from its parts in (x, y, z, w) order.
glm::quat Xyzw(float x, float y, float z, float w) { return glm::quat(w, x, y, z); }

/// Euler angles in degrees, each in [0, 360), as nodes apply them: about z, then x, then y.
glm::vec3 EulerDegrees(glm::quat rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y = 0, z = 0;
  // Within about 0.8 degrees of straight up or down, y and z turn about the same line and only
  // their combination is known; z stays 0 and y takes all of it.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    // An angle of -90 becomes 270. A tiny negative such as -0.00001 rounds to exactly 360 when 360
    // is added, and the last test turns that into 0.
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? d - 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

/// `rotation` less the part that carries `axis` onto where `rotation` carries it.
glm::quat WithoutSwing(glm::quat rotation, glm::vec3 axis) {
  // The swing is the shortest turn that takes the axis to its new place; undoing it leaves a
  // rotation that keeps the axis fixed, a pure turn about it.
  const glm::quat swing = glm::rotation(axis, glm::normalize(rotation * axis));
  return glm::inverse(swing) * rotation;
}

// Both ends count and nothing wraps at 360, so callers test ranges around 0 in two halves.
bool Within(float angle, float centre, float window) { return angle >= centre - window && angle <= centre + window; }

// Higher sensitivity narrows the window: 0 gives 45 degrees either side, 0.5 gives 22.5 and 1
// gives 0.
float Window(float sensitivity) { return (1 - sensitivity) * 45.0f; }

}  // namespace

void GyroUtility::UseDevice(const DeviceMotion* device) { overrideDevice = device; }

const DeviceMotion* GyroUtility::Device() {
  if (overrideDevice) return overrideDevice;
  if (!GameRuntime::IsAttached()) return nullptr;
  return &GameRuntime::scene().System<InputSystem>().motion();
}

DeviceOrientation GyroUtility::DeviceCode() {
  const auto* device = Device();
  return device ? device->orientation() : DeviceOrientation::Portrait;
}

glm::vec3 GyroUtility::Acceleration() {
  const auto* device = Device();
  return device ? device->acceleration() : glm::vec3(0, -1, 0);
}

glm::quat GyroUtility::Attitude() {
  // The sensors' reference has the phone upright; the angles below are measured from a phone lying face up, as
  // gyroscopes report their attitude.
  static const glm::quat kFaceUpReference = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  const auto* device = Device();
  return kFaceUpReference * (device ? device->attitude() : glm::quat(1, 0, 0, 0));
}

bool GyroUtility::HasGyroscope() { return Device() != nullptr; }

bool GyroUtility::EnableGyro() {
  if (!HasGyroscope()) return false;
  GyroEnabled = true;
  return true;
}

bool GyroUtility::DisableGyro() {
  if (!HasGyroscope()) {
    Log(LogSeverity::Info, "Gyroscope cannot be disabled, system does not support gyroscope.");
    return false;
  }
  // This lasts until the next Fetch, which enables the gyroscope again.
  GyroEnabled = false;
  Log(LogSeverity::Info, "Gyroscope disabled");
  return true;
}

void GyroUtility::ResetRotation() {
  if (!HasGyroscope()) return;
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // Makes the present attitude the zero of the roll: right after this, Fetch for Z sees only the
  // inverse quarter turn, and GetGyroRoll reads 0.
  referenceRotation = glm::inverse(Attitude() * quarter);
}

glm::quat GyroUtility::Fetch(DeviceAxis axis) {
  if (!GyroEnabled) EnableGyro();
  if (!HasGyroscope()) return glm::quat(1, 0, 0, 0);
  switch (axis) {
    case DeviceAxis::Z: {
      const glm::quat p = referenceRotation * Attitude();
      // A fixed change of axes written out. The four sign patterns are mutually perpendicular and
      // halved, so a unit quaternion stays one; altering a single sign breaks that.
      return Xyzw((-p.x + p.y - p.z + p.w) / 2, (-p.x - p.y - p.z - p.w) / 2, (-p.x - p.y + p.z + p.w) / 2,
                  (p.x - p.y - p.z + p.w) / 2);
    }
    case DeviceAxis::X: {
      const glm::quat a = Attitude();
      return Xyzw((a.x - a.y - a.z + a.w) / 2, (-a.x - a.y + a.z + a.w) / 2, (-a.x - a.y - a.z - a.w) / 2,
                  (-a.x + a.y - a.z + a.w) / 2);
    }
    case DeviceAxis::Y:
      break;
  }
  return glm::quat(1, 0, 0, 0);
}

float GyroUtility::GetGyroRoll() {
  if (!HasGyroscope()) return -1;
  return EulerDegrees(WithoutSwing(Fetch(DeviceAxis::Z), {0, 0, 1})).z;
}

// A phone lying face up has an identity Attitude; Fetch then gives (0.5, 0.5, -0.5, 0.5) in x, y,
// z, w order, and the turn left about x is 90 degrees. Without a device the answer is -1, which no
// real angle takes.
float GyroUtility::GetGyroTilt() {
  if (!HasGyroscope()) return -1;
  return EulerDegrees(WithoutSwing(Fetch(DeviceAxis::X), {1, 0, 0})).x;
}

DeviceOrientation GyroUtility::GetOrientationFromAccelerometer(float sensitivity) {
  return OrientationOfAcceleration(Acceleration(), sensitivity);
}

DeviceOrientation GyroUtility::OrientationOfAcceleration(glm::vec3 a, float sensitivity) {
  // Sensitivity 0.5 asks for more than 0.75, 1 for more than 1, and 0 or less falls back to 0.8.
  // With 0.5, (0.1, -0.9, 0.2) is Portrait; at 45 degrees between two axes both parts are near
  // 0.7, both count as large and the code stays Unknown.
  const float threshold = sensitivity <= 0 ? 0.8f : 0.5f + sensitivity / 2;
  auto large = [](float v) { return std::abs(v) >= 0.5f; };
  auto code = DeviceOrientation::Unknown;
  if (!large(a.x) && !large(a.y)) {
    if (a.z < -threshold) code = DeviceOrientation::FaceUp;
    if (a.z > threshold) code = DeviceOrientation::FaceDown;
  }
  if (!large(a.x) && !large(a.z)) {
    if (a.y < -threshold) code = DeviceOrientation::Portrait;
    if (a.y > threshold) code = DeviceOrientation::PortraitUpsideDown;
  }
  if (!large(a.y) && !large(a.z)) {
    if (a.x < -threshold) code = DeviceOrientation::LandscapeLeft;
    if (a.x > threshold) code = DeviceOrientation::LandscapeRight;
  }
  return code;
}

bool GyroUtility::Passes(DeviceOrientation code, float gyroAngle, float centre, float sensitivity) {
  switch (DetectionMethod) {
    case OrientationDetectionMethod::DeviceOrientation:
      return DeviceCode() == code;
    case OrientationDetectionMethod::GyroAttitude:
      return Within(gyroAngle, centre, Window(sensitivity));
    case OrientationDetectionMethod::Acceleration:
      break;
  }
  return GetOrientationFromAccelerometer(sensitivity) == code;
}

bool GyroUtility::IsFacedUpwards(float s) { return Passes(DeviceOrientation::FaceUp, GyroAngle(false), 90, s); }

bool GyroUtility::IsFacedDownwards(float s) { return Passes(DeviceOrientation::FaceDown, GyroAngle(false), 270, s); }

bool GyroUtility::IsRolledLeft(float s) { return Passes(DeviceOrientation::LandscapeLeft, GyroAngle(true), 90, s); }

bool GyroUtility::IsRolledRight(float s) { return Passes(DeviceOrientation::LandscapeRight, GyroAngle(true), 270, s); }

bool GyroUtility::IsRolledUpsideDown(float s) {
  return Passes(DeviceOrientation::PortraitUpsideDown, GyroAngle(true), 180, s);
}

bool GyroUtility::IsNotRolled(float s) {
  if (DetectionMethod == OrientationDetectionMethod::GyroAttitude) {
    const float roll = GetGyroRoll();
    // The upright position straddles the wrap: at sensitivity 0.5 it covers 337.5 up to 360 and 0
    // to 22.5.
    return roll >= 360 - Window(s) || roll <= Window(s);
  }
  return Passes(DeviceOrientation::Portrait, 0, 0, s);
}

bool GyroUtility::IsFacedToTheSide(float s) {
  switch (DetectionMethod) {
    case OrientationDetectionMethod::DeviceOrientation: {
      const auto code = DeviceCode();
      // An Unknown code also counts as the side, since only the two flat positions are ruled out.
      return code != DeviceOrientation::FaceUp && code != DeviceOrientation::FaceDown;
    }
    case OrientationDetectionMethod::GyroAttitude: {
      const float tilt = GetGyroTilt();
      const float w = Window(s);
      return Within(tilt, 180, w) || tilt >= 360 - w || tilt <= w;
    }
    case OrientationDetectionMethod::Acceleration:
      break;
  }
  const auto code = GetOrientationFromAccelerometer(s);
  return code != DeviceOrientation::FaceUp && code != DeviceOrientation::FaceDown;
}

DeviceDirection GyroUtility::CurrentDeviceDirection() {
  DeviceOrientation code = DeviceOrientation::Unknown;
  switch (DetectionMethod) {
    case OrientationDetectionMethod::GyroAttitude: {
      const float tilt = GetGyroTilt();
      if (tilt >= 45 && tilt <= 135) return DeviceDirection::FaceUpwards;
      if (tilt >= 225 && tilt <= 315) return DeviceDirection::FaceDownwards;
      return DeviceDirection::FaceSide;
    }
    case OrientationDetectionMethod::DeviceOrientation:
      code = DeviceCode();
      break;
    case OrientationDetectionMethod::Acceleration:
      code = GetOrientationFromAccelerometer(0.5f);
      break;
  }
  if (code == DeviceOrientation::FaceUp) return DeviceDirection::FaceUpwards;
  if (code == DeviceOrientation::FaceDown) return DeviceDirection::FaceDownwards;
  return DeviceDirection::FaceSide;
}

DeviceRoll GyroUtility::CurrentDeviceRoll() {
  if (DetectionMethod == OrientationDetectionMethod::GyroAttitude) {
    const float roll = GetGyroRoll();
    // Quadrants include their lower end only, so exactly 135 is upside down; -1, from a missing
    // device, ends as NotRolled.
    if (roll >= 45 && roll < 135) return DeviceRoll::RolledLeft;
    if (roll >= 135 && roll < 225) return DeviceRoll::RolledUpsideDown;
    if (roll >= 225 && roll < 315) return DeviceRoll::RolledRight;
    return DeviceRoll::NotRolled;
  }
  // Both other methods read the device's own code here; flat and Unknown codes count as not
  // rolled.
  switch (DeviceCode()) {
    case DeviceOrientation::PortraitUpsideDown:
      return DeviceRoll::RolledUpsideDown;
    case DeviceOrientation::LandscapeLeft:
      return DeviceRoll::RolledLeft;
    case DeviceOrientation::LandscapeRight:
      return DeviceRoll::RolledRight;
    default:
      return DeviceRoll::NotRolled;
  }
}

float GyroUtility::GyroAngle(bool roll) {
  // Only the gyroscope method reads the angle; the others must not wake the gyroscope for it.
  if (DetectionMethod != OrientationDetectionMethod::GyroAttitude) return 0;
  return roll ? GetGyroRoll() : GetGyroTilt();
}

}  // namespace tessarel
