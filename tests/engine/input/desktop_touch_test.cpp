/*
 * Feeds mouse buttons, movement and wheel turns to the desktop emulator and checks the fingers and
 * gestures that come out of the input system. A left press is one finger and a right click leaves
 * one resting. The wheel uses two fingers to pinch, or to twist while shift is held, and a left
 * drag with ctrl moves two side by side. The tests run a frame after feeding events, before they
 * read the result.
 */
#include <gtest/gtest.h>

#include "engine/input/desktop_touch.h"
#include "input_fixture.h"

namespace tessarel {
namespace {

class DesktopTouchTest : public InputTest {
 protected:
  // This is the emulator inside the fixture's own input, so what it does reaches the listeners and
  // fingers the tests look at.
  DesktopTouchEmulator& mouse = input.desktop();
  const glm::vec2 center{540, 960};
};

TEST_F(DesktopTouchTest, HoveringTouchesNothing) {
  int downs = 0;
  input.onFingerDown.Add([&](const Finger&) { ++downs; });
  mouse.Move({100, 100});
  mouse.Move({900, 1500});
  // A release with no press before it must neither start a finger nor report one.
  mouse.ButtonUp(MouseButton::Left, {900, 1500});
  Frame();
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(input.fingers().Count(), 0);
  mouse.ButtonDown(MouseButton::Left, {300, 400}, {});
  mouse.Move({320, 420});
  Frame();
  ASSERT_EQ(input.fingers().Count(), 1);
  EXPECT_EQ(input.fingers().Find(DesktopTouchEmulator::kMouseFinger)->position, glm::vec2(320, 420));
}

TEST_F(DesktopTouchTest, WheelPinchesAndShiftWheelTwistsAroundThePointer) {
  std::vector<FrameGesture> pinches, twists;
  input.onPinch.Add([&](const FrameGesture& g) { pinches.push_back(g); });
  input.onTwist.Add([&](const FrameGesture& g) { twists.push_back(g); });
  mouse.Wheel(1, center, {});
  Frame();
  ASSERT_EQ(pinches.size(), 1u);
  EXPECT_NEAR(pinches[0].scale, DesktopTouchEmulator::kPinchPerNotch, 1e-4);
  EXPECT_NEAR(pinches[0].center.x, center.x, 1e-3);
  // The two fingers stay down after the notch, so the next turn of the wheel goes on with them.
  EXPECT_EQ(input.fingers().Count(), 2);
  mouse.Wheel(-2, center, {});
  Frame();
  ASSERT_EQ(pinches.size(), 2u);
  // Two notches back divide by 1.1 twice: 1 / 1.21, or about 0.826.
  EXPECT_NEAR(pinches[1].scale, 1 / (1.1f * 1.1f), 1e-4);
  mouse.Wheel(3, center, {.shift = true});
  Frame();
  ASSERT_EQ(twists.size(), 1u);
  EXPECT_NEAR(twists[0].degrees, 3 * DesktopTouchEmulator::kTwistDegreesPerNotch, 1e-3);
  // Still two: a twist keeps the distance between the fingers, so it is not reported as a pinch as
  // well.
  EXPECT_EQ(pinches.size(), 2u);
  // Once the wheel rests, the two fingers are lifted.
  Wait(DesktopTouchEmulator::kWheelRestSeconds + 0.05);
  EXPECT_EQ(input.fingers().Count(), 0);
}

TEST_F(DesktopTouchTest, RightButtonLeavesAFingerRestingUntilPressedThereAgain) {
  mouse.ButtonDown(MouseButton::Right, {200, 300}, {});
  mouse.ButtonUp(MouseButton::Right, {200, 300});
  mouse.ButtonDown(MouseButton::Left, {700, 300}, {});
  Frame();
  EXPECT_EQ(input.fingers().Count(), 2);
  // The left press elsewhere neither moves nor lifts the resting finger.
  EXPECT_EQ(mouse.RestingFingers(), std::vector<glm::vec2>{glm::vec2(200, 300)});
  mouse.ButtonUp(MouseButton::Left, {700, 300});
  Frame();
  EXPECT_EQ(input.fingers().Count(), 1);
  // This press is 10 off on each axis, about 14 away from the resting finger, and still counts as
  // being on it.
  mouse.ButtonDown(MouseButton::Right, {210, 290}, {});
  Frame();
  EXPECT_EQ(input.fingers().Count(), 0);
  EXPECT_TRUE(mouse.RestingFingers().empty());
}

TEST_F(DesktopTouchTest, CtrlDragSwipesWithTwoFingers) {
  std::vector<MultiSwipe> swipes;
  input.onMultiSwipe.Add([&](const MultiSwipe& s) { swipes.push_back(s); });
  mouse.ButtonDown(MouseButton::Left, {300, 900}, {.ctrl = true});
  Frame();
  EXPECT_EQ(input.fingers().Count(), 2);
  mouse.Move({600, 900});
  Frame();
  mouse.ButtonUp(MouseButton::Left, {600, 900});
  Frame();
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].fingerCount, 2);
  EXPECT_EQ(swipes[0].Direction(), SwipeDirection::Right);
  EXPECT_EQ(input.fingers().Count(), 0);
}

TEST_F(DesktopTouchTest, LosingFocusLiftsEveryFinger) {
  mouse.ButtonDown(MouseButton::Right, {200, 300}, {});
  mouse.ButtonDown(MouseButton::Left, {700, 300}, {.ctrl = true});
  mouse.Wheel(1, center, {});
  Frame();
  // One finger resting, two from the ctrl press and two from the wheel make five.
  EXPECT_EQ(input.fingers().Count(), 5);
  input.LiftAllFingers();
  Frame();
  EXPECT_EQ(input.fingers().Count(), 0);
}

TEST(DesktopKeysTest, EscIsBackAndTheStripKeysMoveThePhone) {
  EXPECT_EQ(DesktopKeyNamed("Escape"), Key::Back);
  EXPECT_EQ(DesktopKeyNamed("Left"), Key::TurnLeft);
  EXPECT_EQ(DesktopKeyNamed("F13"), std::nullopt);
  // Each name in the table must lead back to its own key, so two entries with the same name and
  // different keys would fail here.
  for (const DesktopKey& k : DesktopKeys()) EXPECT_EQ(DesktopKeyNamed(k.name), k.key) << k.name;
}

}  // namespace
}  // namespace tessarel
