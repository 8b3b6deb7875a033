/*
 * Turns a simulated phone step by step and checks the roll and the facing that the gyroscope
 * method reads from it. GyroUtility keeps its device and its method in static state, so the
 * fixture sets both before a test and puts them back afterwards. The last test runs with no device
 * and checks the fallback answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/input/gyro_utility.h"
#include "engine/input/device_motion.h"

namespace tessarel {
namespace {

/// The phone's sensors moved to a rest, with the gyroscope method in use for the test's length.
class GyroAttitudeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GyroUtility::UseDevice(&phone);
    GyroUtility::DetectionMethod = OrientationDetectionMethod::GyroAttitude;
  }
  // The device pointer refers to this fixture's phone and must not outlive it, and other tests
  // expect the acceleration method.
  void TearDown() override {
    GyroUtility::UseDevice(nullptr);
    GyroUtility::DetectionMethod = OrientationDetectionMethod::Acceleration;
  }
  // Moves the clock on by a whole second, so that a turn has come to rest before it is read.
  void Settle() {
    now += 1;
    phone.Update(now);
  }

  DeviceMotion phone;
  double now = 0;
};

TEST_F(GyroAttitudeTest, TheGyroscopeMethodReadsRollFromTheResetAndTiltFromFaceUp) {
  Settle();
  // Roll is measured from the pose held at this moment, so the reset has to come before the first
  // turn.
  GyroUtility::ResetRotation();
  EXPECT_TRUE(GyroUtility::IsNotRolled(0));
  EXPECT_TRUE(GyroUtility::IsFacedToTheSide(0));
  EXPECT_EQ(GyroUtility::CurrentDeviceDirection(), DeviceDirection::FaceSide);

  struct Pose {
    const char* name;
    bool (*test)(float);
    DeviceRoll roll;
  };
  const std::vector<Pose> turns = {{"left", &GyroUtility::IsRolledLeft, DeviceRoll::RolledLeft},
                                   {"upside down", &GyroUtility::IsRolledUpsideDown, DeviceRoll::RolledUpsideDown},
                                   {"right", &GyroUtility::IsRolledRight, DeviceRoll::RolledRight}};
  // The turns add up: one left turn is left, two are upside down and three are right. The fourth,
  // after the loop, brings the phone back upright.
  for (const Pose& pose : turns) {
    phone.TurnLeft();
    Settle();
    SCOPED_TRACE(pose.name);
    EXPECT_TRUE(pose.test(0));
    EXPECT_FALSE(GyroUtility::IsNotRolled(0));
    EXPECT_EQ(GyroUtility::CurrentDeviceRoll(), pose.roll);
  }
  phone.TurnLeft();
  phone.FaceUp();
  Settle();
  EXPECT_TRUE(GyroUtility::IsFacedUpwards(0));
  EXPECT_EQ(GyroUtility::CurrentDeviceDirection(), DeviceDirection::FaceUpwards);
  phone.FaceUp();
  phone.FaceDown();
  Settle();
  EXPECT_TRUE(GyroUtility::IsFacedDownwards(0));
  EXPECT_EQ(GyroUtility::CurrentDeviceDirection(), DeviceDirection::FaceDownwards);
}

TEST(GyroUtilityWithoutAGame, HasNoGyroscopeAndSeesAnUprightPhone) {
  EXPECT_FALSE(GyroUtility::HasGyroscope());
  EXPECT_FLOAT_EQ(GyroUtility::GetGyroRoll(), -1);
  // The quaternion's first argument is w, so this is the identity, meaning no rotation at all.
  EXPECT_EQ(GyroUtility::Fetch(DeviceAxis::Z), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(GyroUtility::IsNotRolled(0));
}

}  // namespace
}  // namespace tessarel
