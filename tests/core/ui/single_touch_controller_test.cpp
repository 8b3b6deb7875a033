/*
 * Feeds finger events into the scene's input system and checks which finger a touch controller
 * follows, then checks the arithmetic that maps screen points into a canvas. Each touch queues one
 * event and runs one frame, so the expectation after it sees the state once that event has been
 * delivered. A recording subclass keeps the ids that reach its handlers, which separates a finger
 * that is followed from one that is merely reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/core_fixture.h"
#include "core/ui/screen_location.h"
#include "core/ui/single_touch_controller.h"
#include "engine/input/input_system.h"

namespace tessarel {
namespace {

/// Records what reaches the handlers, after the base has handled it.
class Follower final : public SingleTouchController {
 public:
  std::vector<int> downs;
  std::vector<int> taps;
  // Gives -1 when no finger is followed, so the tests need finger ids of zero or more.
  int FollowedId() const { return currentFinger() ? currentFinger()->id : -1; }

 protected:
  void HandleFingerDown(const Finger& finger) override {
    SingleTouchController::HandleFingerDown(finger);
    downs.push_back(finger.id);
  }
  void HandleFingerTap(const Finger& finger) override { taps.push_back(finger.id); }
};

class SingleTouchTest : public testing::CoreTest {
 protected:
  void Touch(FingerPhase phase, int id, glm::vec2 at = {500, 500}) {
    input.Feed(FingerEvent{phase, id, at});
    Frames(1, 0.05);
  }

  // The order of these members matters: the follower is built on a child of the canvas, so the
  // canvas must be initialised first.
  InputSystem& input = scene.System<InputSystem>();
  Node& canvas = scene.CreateRoot("Canvas");
  Follower& follower = canvas.AddChild("Drawer").Add<Follower>();
};

TEST_F(SingleTouchTest, FollowsTheFirstFingerUntilItIsLiftedAndIgnoresOthers) {
  Touch(FingerPhase::Down, 1);
  EXPECT_EQ(follower.FollowedId(), 1);
  Touch(FingerPhase::Down, 2);
  EXPECT_EQ(follower.FollowedId(), 1);
  Touch(FingerPhase::Up, 1);
  EXPECT_EQ(follower.FollowedId(), -1);
  Touch(FingerPhase::Up, 2);
  EXPECT_EQ(follower.FollowedId(), -1);
  // Finger 2 was reported to the handler although it was never followed, so a second finger is
  // ignored in the choice of finger and not in the delivery.
  EXPECT_EQ(follower.downs, (std::vector<int>{1, 2}));
}

TEST_F(SingleTouchTest, TheFollowedFingerIsSeenWhereItIsNow) {
  Touch(FingerPhase::Down, 4, {100, 100});
  Touch(FingerPhase::Move, 4, {300, 250});
  ASSERT_NE(follower.currentFinger(), nullptr);
  EXPECT_EQ(follower.currentFinger()->position, glm::vec2(300, 250));
}

TEST_F(SingleTouchTest, DisablingLetsGoSoThatLaterFingersAreFollowed) {
  Touch(FingerPhase::Down, 1);
  follower.SetEnabled(false);
  EXPECT_EQ(follower.FollowedId(), -1);
  Touch(FingerPhase::Up, 1);  // unheard
  Touch(FingerPhase::Down, 3);
  EXPECT_TRUE(follower.downs == std::vector<int>{1});
  follower.SetEnabled(true);
  // Finger 3 went down while the controller was disabled and has not been lifted, yet it does not
  // keep finger 2 from being followed.
  Touch(FingerPhase::Down, 2);
  EXPECT_EQ(follower.FollowedId(), 2);
}

TEST_F(SingleTouchTest, TapsReachTheHandlerOnlyWhileEnabled) {
  Touch(FingerPhase::Down, 1);
  Touch(FingerPhase::Up, 1);
  follower.SetEnabled(false);
  Touch(FingerPhase::Down, 2);
  Touch(FingerPhase::Up, 2);
  EXPECT_EQ(follower.taps, std::vector<int>{1});
}

TEST_F(SingleTouchTest, AdjustmentsMapScreenPointsIntoTheCanvas) {
  canvas.SetLocalPosition({540, 960, 0});
  canvas.SetLocalScale({2, 2, 1});
  Node& drawer = *canvas.Find("Drawer");
  drawer.SetLocalPosition({10, 20, 0});
  Frames(1);  // the start hook works them out
  // The canvas position is divided by the canvas scale and added to the drawer's own: 540 / 2 =
  // 270 and 960 / 2 = 480, which gives (280, 500).
  EXPECT_EQ(follower.PositionAdjustment, glm::vec2(10 + 270, 20 + 480));
  EXPECT_EQ(follower.ScaleAdjustment, glm::vec2(2, 2));
  const glm::vec2 local =
      ScreenLocationUtility::GetAdjustedPosition({1200, 2000}, follower.PositionAdjustment, follower.ScaleAdjustment);
  // The point is divided by the scale before the adjustment is subtracted, so the result is (320,
  // 500).
  EXPECT_EQ(local, glm::vec2(600 - 280, 1000 - 500));
  EXPECT_EQ(ScreenLocationUtility::RescaleVector({50, 30}, follower.ScaleAdjustment), glm::vec2(25, 15));
}

TEST_F(SingleTouchTest, TheWalkStopsAtTheFirstCanvasAndRectanglesTestTheirEdgesAsInside) {
  Node& root = scene.CreateRoot("World");
  root.SetLocalScale({4, 4, 1});
  Node& canvasNode = root.AddChild("MainCanvas");
  canvasNode.SetLocalScale({0.5f, 0.5f, 1});
  Node& box = canvasNode.AddChild("Box");
  box.MakeRect();
  box.SetSize({100, 50});
  box.SetAnchoredPosition({0, 0});
  const auto adjust = ScreenLocationUtility::CalculateAdjustments(box);
  EXPECT_EQ(adjust.scale, glm::vec2(0.5f, 0.5f));  // the root above the canvas plays no part
  // Divided by the scale, the point is (50, 25), exactly half of the 100 x 50 box; 25.5 below
  // becomes 51 and falls outside.
  EXPECT_TRUE(ScreenLocationUtility::IsInsideRect(box, {25, 12.5f}, {0, 0}, {0.5f, 0.5f}));  // on the corner
  EXPECT_FALSE(ScreenLocationUtility::IsInsideRect(box, {25.5f, 0}, {0, 0}, {0.5f, 0.5f}));
}

}  // namespace
}  // namespace tessarel
