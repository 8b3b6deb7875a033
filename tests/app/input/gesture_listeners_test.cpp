/*
 * Feeds finger, shake and orientation input into small template scenes and checks what the gesture
 * listeners do in return. Their effects are seen in two ways: a recording level notes each "step",
 * and transitions end at scales that differ within a scene, so the scale tells which one has
 * played. Input is read and transitions advance as the scene steps, so a test steps it between
 * acting and checking. The first two tests need no scene and check plain conversion functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/input/gesture_listeners.h"
#include "app/input/gyro_utility.h"
#include "app/input/menu_button_click_listener.h"
#include "app/input/motion_listeners.h"
#include "app/input/swipe_listener.h"
#include "app/level_piece_fixture.h"
#include "engine/motion/scene/transition.h"

namespace tessarel {
namespace {

using ::testing::ElementsAre;

// The larger of the two components decides: (-100, 120) is N because 120 up beats 100 left. On an
// exact diagonal the first of the two neighbours going clockwise wins, so up-right is N,
// down-right is E and down-left is S.
TEST(SwipeLetter, IsTheNearestCompassPointAndUForNoMovement) {
  const std::vector<std::pair<glm::vec2, char>> cases = {
      {{0, 300}, 'N'},    {{300, 0}, 'E'},     {{0, -300}, 'S'},   {{-300, 0}, 'W'}, {{100, 100}, 'N'},
      {{100, -100}, 'E'}, {{-100, -100}, 'S'}, {{-100, 120}, 'N'}, {{0, 0}, 'U'},
  };
  for (const auto& [movement, letter] : cases)
    EXPECT_EQ(SwipeLetterOf(movement), letter) << movement.x << "," << movement.y;
}

TEST(GyroUtilityAccelerometer, ReadsAnAxisPastTheThresholdWhileTheOthersStaySmall) {
  struct Case {
    glm::vec3 acceleration;
    float sensitivity;
    DeviceOrientation expected;
  };
  // A strong axis gives the answer and its sign picks between the opposites, such as -0.9 on y for
  // Portrait and 0.95 for PortraitUpsideDown. Two middling axes of 0.6 give Unknown. In the last
  // two rows the same 0.75 falls short of 0.8 but passes 0.7.
  const std::vector<Case> cases = {
      {{0, -0.9f, -0.3f}, 0, DeviceOrientation::Portrait},
      {{0.3f, 0.3f, -0.9f}, 0, DeviceOrientation::FaceUp},
      {{0.6f, 0.6f, 0}, 0, DeviceOrientation::Unknown},
      {{0, 0.95f, 0}, 0, DeviceOrientation::PortraitUpsideDown},
      {{-0.95f, 0, 0}, 0, DeviceOrientation::LandscapeLeft},
      {{0.95f, 0, 0}, 0, DeviceOrientation::LandscapeRight},
      {{0, 0, 0.95f}, 0, DeviceOrientation::FaceDown},
      // Sensitivity 0 means the strict 0.8, not 0.5; 0.4 gives 0.7.
      {{0, -0.75f, 0}, 0, DeviceOrientation::Unknown},
      {{0, -0.75f, 0}, 0.4f, DeviceOrientation::Portrait},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GyroUtility::OrientationOfAcceleration(c.acceleration, c.sensitivity), c.expected)
        << c.acceleration.x << "," << c.acceleration.y << "," << c.acceleration.z << " at " << c.sensitivity;
}

constexpr const char* kStage = R"(
name: Level
RecordingLevel: {}
children:
  - Lamp: {at: [0, 0], size: 100, active: true}
    Transition: {steps: [{scale: 2, time: 0.1}]}
  - Bulb: {at: [200, 0], size: 100}
    Transition: {steps: [{scale: 3, time: 0.1}]}
)";

// One axis is enough, since the transitions here set a single number for the whole scale.
float ScaleOf(Node& node) { return node.localScale().x; }

TEST_F(LevelPieceTest, TurningThePhoneToTheTargetPlaysTheTransitionAndCountsAStepOnce) {
  Build(kStage);
  auto& listener = At("Level").Add<OrientationListener>();
  listener.effectedObjects = &At("Level/Lamp");
  listener.isCallBaseNextStep = true;
  listener.targetOrientation = DeviceOrientation::LandscapeLeft;
  // The phone has not been turned yet, so these steps show that the listener does not fire on its
  // own.
  Step(10);
  EXPECT_FALSE(listener.isChangeOriantation);
  input.motion().TurnLeft();
  Step(40);
  EXPECT_TRUE(listener.isChangeOriantation);
  EXPECT_NEAR(ScaleOf(At("Level/Lamp")), 2, 1e-3);
  // The phone goes back and then reaches the target a second time. The list still holds one step,
  // so the listener does not count again after its first success.
  input.motion().TurnRight();
  Step(40);
  input.motion().TurnLeft();
  Step(40);
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("step"));
}

TEST_F(LevelPieceTest, ShakesAreCountedUpToShakeCountAndAtLeastTheIntervalApart) {
  Build(kStage);
  auto& shake = At("Level").Add<ShakeListener>();
  // Caps the count. Four shakes are made below, but the counter stops at 2 and two steps are
  // heard.
  shake.shakeCount = 2;
  Step(20);
  input.motion().Shake();
  Step(30);
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("step")) << "one jolt counts once";
  // The simulated shakes are a single step apart, so the interval between them is about as short
  // as it can be.
  shake.SimulateShake();
  Step();
  shake.SimulateShake();
  Step();
  input.motion().Shake();
  Step(30);
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("step", "step"));
  EXPECT_EQ(shake.counter, 2);
}

// Other has a listener but no collider. A tap on it does nothing, while a tap on FakeHome also
// sets off the listener on Other.
constexpr const char* kMenu = R"(
name: Menu
children:
  - FakeHome: {at: [-300, 600], size: 150}
    BoxCollider2D: {isTrigger: true}
    MenuButtonClickListener: {clickTranstions: Lamp}
  - Other: {at: [300, 600], size: 150}
    MenuButtonClickListener: {clickTranstions: Bulb}
  - Lamp: {size: 50}
    Transition: {steps: [{scale: 2, time: 0.05}]}
  - Bulb: {size: 50}
    Transition: {steps: [{scale: 3, time: 0.05}]}
)";

TEST_F(LevelPieceTest, ATapOnAMenuButtonColliderPlaysEveryListenersTransitions) {
  Build(kMenu);
  const glm::vec2 home = ScreenOf("Menu/FakeHome");
  // Lifted too far away: no click.
  Touch(FingerPhase::Down, home);
  // The finger is lifted 20 away from where it went down, which is too far for a click even though
  // it began on the button.
  Touch(FingerPhase::Move, home + glm::vec2(20, 0));
  Touch(FingerPhase::Up, home + glm::vec2(20, 0));
  Step(10);
  EXPECT_NEAR(ScaleOf(At("Menu/Lamp")), 1, 1e-3);
  // A tap where there is no collider: no click either.
  Tap(ScreenOf("Menu/Other"));
  Step(10);
  EXPECT_NEAR(ScaleOf(At("Menu/Bulb")), 1, 1e-3);
  Tap(home + glm::vec2(5, 5));
  Step(10);
  EXPECT_NEAR(ScaleOf(At("Menu/Lamp")), 2, 1e-3);
  // Bulb belongs to the listener on Other, which was not touched: a click on one menu collider
  // reaches both listeners.
  EXPECT_NEAR(ScaleOf(At("Menu/Bulb")), 3, 1e-3);
}

// The areas overlap in the middle. Left covers x from -500 to 100 and Right from -100 to 500, so a
// swipe from the centre begins in both.
constexpr const char* kSwipeAreas = R"(
name: Swipes
children:
  - Left: {at: [-200, 0], size: [600, 600]}
  - Right: {at: [200, 0], size: [600, 600]}
  - Listener: {}
    SwipeListener: {SwipeAreas: [Left, Right]}
)";

TEST_F(LevelPieceTest, ASwipeRaisesOneEventPerAreaItBeganInInAreaOrder) {
  Build(kSwipeAreas);
  auto& swipes = *At("Swipes/Listener").Get<SwipeListener>();
  std::vector<std::string> heard;
  swipes.OnFingerSwipeEvent.Add(
      [&](char letter, int area) { heard.push_back(std::string(1, letter) + std::to_string(area)); });
  Step();
  // While the listener is enabled it lowers the shared tap threshold to 1; disabling it at the end
  // of the test puts the saved value back.
  EXPECT_FLOAT_EQ(input.fingers().tapThreshold(), 1.0f);
  const glm::vec2 middle = ScreenOf("Swipes/Listener");
  // Begins at x 0, inside both areas, so it gives N0 and then N1.
  DragAlong(middle, middle + glm::vec2(0, 400), 5);
  DragAlong(middle + glm::vec2(-450, 0), middle + glm::vec2(-450, -400), 5);
  // Begins at 450, inside Right only. It ends at 50, which lies in Left too, but the end point
  // does not count, so only W1 is raised.
  DragAlong(middle + glm::vec2(450, 0), middle + glm::vec2(50, 0), 5);
  EXPECT_THAT(heard, ElementsAre("N0", "N1", "S0", "W1"));
  swipes.SetEnabled(false);
  EXPECT_FLOAT_EQ(input.fingers().tapThreshold(), swipes.previousTapThreshold);
}

// In these bindings "call" names the method to run and "on" names the node that has it. The
// transitions checked for Flower and Card sit on their children, and Flower also has one of its
// own.
constexpr const char* kGestures = R"(
name: Gestures
children:
  - Flower: {size: 200, color: "#F2545B"}
    PinchScale: {anywhere: true, onScaled: {call: OnPinchAction, on: Flower}}
    OnPinch: {}
    Transition: {steps: [{rotate: 90, time: 0.05}]}
    children:
      - Petal: {size: 50}
        Transition: {steps: [{scale: 2, time: 0.05}]}
  - Card: {at: [0, 400], size: 200, color: "#FFC93C"}
    Selectable: {onSelected: {call: OnFingerSelectedAction, on: Card}}
    OnFingerSelected: {}
    children:
      - Face: {size: 50}
        Transition: {steps: [{scale: 3, time: 0.05}]}
  - Door: {at: [0, -400], size: 50}
    Transition: {steps: [{scale: 4, time: 0.05}]}
  - Swiper: {}
    SwipeGesture: {fingers: 2, onSwipe: {call: OnMultiSwipe, on: Swiper}}
    MultiSwipeListener: {targetObject: Door}
)";

TEST_F(LevelPieceTest, PinchSelectionAndMultiFingerSwipesPlayTheirTransitionsFromTemplateBindings) {
  Build(kGestures);
  Step();
  auto& pinch = *At("Gestures/Flower").Get<OnPinch>();
  // The action is called directly here, without fingers. It can succeed once: isPinched stays set,
  // and the second call adds no log line.
  pinch.OnPinchAction();
  Step(10);
  EXPECT_TRUE(pinch.isPinched);
  EXPECT_NEAR(ScaleOf(At("Gestures/Flower/Petal")), 2, 1e-3);
  EXPECT_EQ(LinesWith("burdaaaa").size(), 1u);
  pinch.OnPinchAction();
  EXPECT_EQ(LinesWith("burdaaaa").size(), 1u) << "only the first pinch counts";

  Tap(ScreenOf("Gestures/Card"));
  Step(10);
  EXPECT_NEAR(ScaleOf(At("Gestures/Card/Face")), 3, 1e-3);

  // The swipe starts 600 above Door, between Flower and Card, so it does not begin on either of
  // them.
  const glm::vec2 c = ScreenOf("Gestures/Door") + glm::vec2(0, 600);
  // Both fingers go down before the step and then move 300 to the right together. They stay 100
  // apart, so the movement is a swipe of two fingers and not a pinch.
  input.Feed(FingerEvent{FingerPhase::Down, 1, c});
  input.Feed(FingerEvent{FingerPhase::Down, 2, c + glm::vec2(100, 0)});
  Step();
  input.Feed(FingerEvent{FingerPhase::Move, 1, c + glm::vec2(300, 0)});
  input.Feed(FingerEvent{FingerPhase::Move, 2, c + glm::vec2(400, 0)});
  Step();
  input.Feed(FingerEvent{FingerPhase::Up, 1, c + glm::vec2(300, 0)});
  input.Feed(FingerEvent{FingerPhase::Up, 2, c + glm::vec2(400, 0)});
  Step(10);
  EXPECT_NEAR(ScaleOf(At("Gestures/Door")), 4, 1e-3);
}

}  // namespace
}  // namespace tessarel
