/*
 * Checks how raw finger events become taps, swipes, pinches, twists and swipes with several
 * fingers. The first tests drive Fingers directly and pass in the times themselves. The others go
 * through the input fixture: they feed events, run a frame to have them handed out, and look at
 * what the listeners collected. Positions have y growing upwards, so a movement of (0, 150) is a
 * swipe up.
 */
#include <gtest/gtest.h>

#include "engine/input/fingers.h"
#include "input_fixture.h"

namespace tessarel {
namespace {

// One press: how long it was held in seconds, how far it moved, and what it should count as. Both
// results may be false, as for a long hold or a slow drag.
struct PressCase {
  const char* name;
  float threshold;
  double held;
  glm::vec2 moved;
  bool tap;
  bool swipe;
};

TEST(FingersTest, TapHoldAndSwipeFollowTheThresholds) {
  const PressCase cases[] = {
      {"quick tap", 0.2f, 0.1, {0, 0}, true, false},
      {"hold", 0.2f, 0.3, {0, 0}, false, false},
      {"hold under a raised threshold", 1.0f, 0.3, {0, 0}, true, false},
      {"wobbly tap", 0.2f, 0.1, {60, 0}, true, false},
      {"quick swipe", 0.2f, 0.1, {0, 150}, false, true},
      {"slow drag", 0.2f, 0.5, {0, 150}, false, false},
      {"slow swipe under a raised threshold", 1.0f, 0.5, {0, 150}, false, true},
  };
  for (const PressCase& c : cases) {
    // A new tracker for each case, so that no finger or threshold is carried over.
    Fingers fingers;
    // The threshold limits swipes as well as taps: a movement of 150 in 0.5 s is a swipe under 1.0
    // but not under 0.2.
    fingers.SetTapThreshold(c.threshold);
    fingers.Apply({FingerPhase::Down, 0, {500, 500}}, 1.0);
    fingers.Apply({FingerPhase::Move, 0, glm::vec2(500, 500) + c.moved}, 1.0 + c.held / 2);
    const auto change = fingers.Apply({FingerPhase::Up, 0, glm::vec2(500, 500) + c.moved}, 1.0 + c.held);
    ASSERT_NE(change.finger, nullptr) << c.name;
    EXPECT_EQ(change.finger->tapped, c.tap) << c.name;
    EXPECT_EQ(change.finger->swiped, c.swipe) << c.name;
  }
}

TEST(FingersTest, SwipeDirectionIsTheNearestAxis) {
  // The larger part of the movement decides, so (120, 80) goes right. With equal parts the
  // vertical one wins: (100, 100) is Up, and so is no movement at all.
  const std::pair<glm::vec2, SwipeDirection> cases[] = {
      {{0, 150}, SwipeDirection::Up},    {{150, 0}, SwipeDirection::Right},  {{0, -150}, SwipeDirection::Down},
      {{-150, 0}, SwipeDirection::Left}, {{120, 80}, SwipeDirection::Right}, {{-30, -200}, SwipeDirection::Down},
      {{100, 100}, SwipeDirection::Up},  {{0, 0}, SwipeDirection::Up},
  };
  for (const auto& [movement, expected] : cases)
    EXPECT_EQ(SwipeDirectionOf(movement), expected) << movement.x << "," << movement.y;
}

TEST(FingersTest, EventsThatMatchNoFingerAreIgnored) {
  Fingers fingers;
  EXPECT_EQ(fingers.Apply({FingerPhase::Move, 4, {1, 1}}, 0).finger, nullptr);
  EXPECT_EQ(fingers.Apply({FingerPhase::Up, 4, {1, 1}}, 0).finger, nullptr);
  // A position that is not a number starts no finger, as each distance worked out from it would be
  // NaN too.
  EXPECT_EQ(fingers.Apply({FingerPhase::Down, 4, {NAN, 1}}, 0).finger, nullptr);
  EXPECT_EQ(fingers.Count(), 0);
}

using FingerEventsTest = InputTest;

TEST_F(FingerEventsTest, ALiftedFingerStaysReadableForItsFrameAndAsACopy) {
  std::vector<Finger> lifted;
  input.onFingerUp.Add([&](const Finger& f) { lifted.push_back(f); });
  Down(3, {100, 200});
  Frame();
  Move(3, {140, 260});
  Up(3, {140, 260});
  Frame();
  // For the frame in which it was lifted, Find() still gives the finger, while Count() already
  // leaves it out. The next Frame() drops the record, so the pointer must not be used after that;
  // the listener keeps a copy instead.
  const Finger* record = input.fingers().Find(3);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->down);
  EXPECT_TRUE(record->wentUp);
  EXPECT_EQ(record->startPosition, glm::vec2(100, 200));
  EXPECT_EQ(input.fingers().Count(), 0);
  Frame();
  EXPECT_EQ(input.fingers().Find(3), nullptr);
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].position, glm::vec2(140, 260));
  // The distance from the first position to the last: 140 - 100 and 260 - 200.
  EXPECT_EQ(lifted[0].SwipeDelta(), glm::vec2(40, 60));
}

TEST_F(FingerEventsTest, FingerEventsComeForEveryFingerWithTheirPlaces) {
  std::vector<std::string> journal;
  input.onFingerDown.Add([&](const Finger& f) { journal.push_back("down " + std::to_string(f.id)); });
  input.onFingerUp.Add([&](const Finger& f) { journal.push_back("up " + std::to_string(f.id)); });
  input.onFingerTap.Add([&](const Finger& f) { journal.push_back("tap " + std::to_string(f.id)); });
  input.onFingerSwipe.Add([&](const Finger& f) {
    journal.push_back("swipe " + std::to_string(f.id) + (f.Direction() == SwipeDirection::Left ? " left" : " ?"));
  });
  Down(0, {500, 500});
  Down(1, {800, 500});
  Frame();
  EXPECT_EQ(input.fingers().Count(), 2);
  Move(1, {600, 510});
  Up(1, {600, 510});
  Frame();
  // Half a second makes the press of finger 0 too long for a tap, so lifting it adds just "up 0"
  // to the journal.
  Wait(0.5);
  Up(0, {500, 500});
  Frame();
  // The order matters too: a finger's "up" comes before the swipe it made.
  EXPECT_EQ(journal, (std::vector<std::string>{"down 0", "down 1", "up 1", "swipe 1 left", "up 0"}));
}

TEST_F(FingerEventsTest, TwoFingersPinchAndTwistAboutTheirCentre) {
  std::vector<FrameGesture> pinches, twists;
  input.onPinch.Add([&](const FrameGesture& g) { pinches.push_back(g); });
  input.onTwist.Add([&](const FrameGesture& g) { twists.push_back(g); });
  Down(0, {400, 1000});
  Down(1, {600, 1000});
  Frame();
  // Two fingers going down only set the starting distance; a pinch needs a change from one frame
  // to the next.
  EXPECT_TRUE(pinches.empty());
  Move(0, {350, 1000});
  Move(1, {650, 1000});
  Frame();
  ASSERT_EQ(pinches.size(), 1u);
  // The distance grows from 200 to 300, which gives 1.5, and the centre stays where it was.
  EXPECT_NEAR(pinches[0].scale, 1.5f, 1e-4);
  EXPECT_EQ(pinches[0].center, glm::vec2(500, 1000));
  EXPECT_TRUE(twists.empty());
  // A quarter turn counter-clockwise about the centre, at the same spread.
  Move(0, {500, 850});
  Move(1, {500, 1150});
  Frame();
  ASSERT_EQ(twists.size(), 1u);
  // The line from finger 0 to finger 1 pointed right and now points up, which is +90 degrees. Its
  // length is still 300, so no second pinch is reported.
  EXPECT_NEAR(twists[0].degrees, 90, 1e-3);
  EXPECT_EQ(pinches.size(), 1u);
}

TEST_F(FingerEventsTest, MultiFingerSwipeNeedsFingersGoingTheSameWayQuickly) {
  std::vector<MultiSwipe> swipes;
  input.onMultiSwipe.Add([&](const MultiSwipe& s) { swipes.push_back(s); });
  // Puts two fingers down 200 apart, holds them, and lifts both before the same frame. No Move is
  // fed: the position in the Up event carries the whole movement. Both fingers are up at the end,
  // so the next call can use the same ids.
  auto twoFingers = [&](glm::vec2 move0, glm::vec2 move1, double held) {
    Down(0, {400, 800});
    Down(1, {600, 800});
    Frame();
    Wait(held);
    Up(0, glm::vec2(400, 800) + move0);
    Up(1, glm::vec2(600, 800) + move1);
    Frame();
  };
  twoFingers({0, 300}, {0, 300}, 0.05);
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].fingerCount, 2);
  EXPECT_EQ(swipes[0].Direction(), SwipeDirection::Up);
  // The point midway between the places where the two fingers went down.
  EXPECT_EQ(swipes[0].startCenter, glm::vec2(500, 800));
  twoFingers({-300, 0}, {300, 0}, 0.05);  // a pinch
  twoFingers({0, 300}, {0, 300}, 0.5);    // too slow
  twoFingers({0, 300}, {0, 0}, 0.05);     // one finger stayed
  // Still the one swipe from the first call; none of the last three added another.
  EXPECT_EQ(swipes.size(), 1u);
}

}  // namespace
}  // namespace tessarel
