// The phone's attitude for levels: which way the screen faces and how the phone is turned.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/input/device_motion.h"

namespace tessarel {

enum class OrientationDetectionMethod { DeviceOrientation = 0, GyroAttitude = 1, Acceleration = 2 };
enum class DeviceDirection { FaceUpwards = 0, FaceSide = 1, FaceDownwards = 2 };
enum class DeviceRoll { RolledLeft = 0, NotRolled = 1, RolledRight = 2, RolledUpsideDown = 3 };
enum class DeviceAxis { X = 0, Y = 1, Z = 2 };

/// Reads the phone's motion sensors of the running game (none while no game runs: then there is no gyroscope, and
/// the phone rests upright). Process-wide: the reference of the last ResetRotation stays until the next one.
///
/// The six orientation tests take a sensitivity in 0..1 and answer by `DetectionMethod`: the platform's orientation
/// code, the gyroscope's roll and tilt within (1 - sensitivity) x 45 degrees of the wanted angle (ends included), or
/// the orientation the accelerometer shows (GetOrientationFromAccelerometer), which is the method in use.
class GyroUtility {
 public:
  static bool GyroEnabled;
  static OrientationDetectionMethod DetectionMethod;
  static glm::quat referenceRotation;

  /// The sensors read, in place of the running game's (tests); null goes back to the game's.
  static void UseDevice(const DeviceMotion* device);

  static bool HasGyroscope();
  static bool EnableGyro();
  static bool DisableGyro();
  /// Takes the present attitude, turned a quarter about z, as the reference for Fetch(Z).
  static void ResetRotation();
  /// The attitude in the frame of `axis`; the identity without a gyroscope, and for Y.
  static glm::quat Fetch(DeviceAxis axis);
  /// Degrees in 0..360 of turn about the screen's normal (-1 without a gyroscope), and of tilt about the screen's
  /// horizontal.
  static float GetGyroRoll();
  static float GetGyroTilt();

  /// The orientation code the acceleration shows: an axis past the threshold (0.8 at sensitivity 0, else 0.5 +
  /// sensitivity / 2) while the other two stay under 0.5 g; Unknown otherwise.
  static DeviceOrientation GetOrientationFromAccelerometer(float sensitivity);
  /// The same for a given acceleration, in g.
  static DeviceOrientation OrientationOfAcceleration(glm::vec3 acceleration, float sensitivity);
  static bool IsFacedUpwards(float sensitivity);
  static bool IsFacedDownwards(float sensitivity);
  static bool IsRolledLeft(float sensitivity);
  static bool IsRolledRight(float sensitivity);
  static bool IsRolledUpsideDown(float sensitivity);
  static bool IsNotRolled(float sensitivity);
  /// Neither face up nor face down (under the accelerometer method: the accelerometer shows neither).
  static bool IsFacedToTheSide(float sensitivity);
  static DeviceDirection CurrentDeviceDirection();
  static DeviceRoll CurrentDeviceRoll();

 private:
  static const DeviceMotion* Device();
  static DeviceOrientation DeviceCode();
  static glm::vec3 Acceleration();
  static glm::quat Attitude();
  static bool Passes(DeviceOrientation code, float gyroAngle, float centre, float sensitivity);
  static float GyroAngle(bool roll);
};

}  // namespace tessarel
