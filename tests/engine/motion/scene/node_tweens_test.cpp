/*
 * Starts tweens and delayed calls on nodes, steps the scene and checks both the values reached and
 * how many tweens the scene's runner still holds. The count matters because a new tween must
 * replace the one that drives the same property, and because nothing may outlive the node or
 * component it belongs to. Frames are stepped by real time, so the tests can stop game time and
 * still move on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/motion/scene/scene_motion_fixture.h"
#include "engine/motion/scene/tween_system.h"

namespace tessarel {
namespace {

using testing::SceneMotionTest;
using NodeTweenTest = SceneMotionTest;

TEST_F(NodeTweenTest, MoveReachesTheEndAndCompletesOnce) {
  Node& piece = root.AddChild("Piece");
  int completed = 0;
  tween::Move(piece, {300, -120, 0}, 0.5f)->SetEase(motion::Ease::Linear).OnComplete([&] { ++completed; });
  Run(0.25);
  EXPECT_NEAR(piece.WorldPosition().x, 150, 12);
  EXPECT_EQ(completed, 0);
  // 0.75 s in all, past the 0.5 s end, so the position must be exact and the runner empty.
  Run(0.5);
  EXPECT_EQ(piece.WorldPosition(), glm::vec3(300, -120, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens(scene).runner().Count(), 0u);
}

TEST_F(NodeTweenTest, ANewTweenOfTheSamePropertyReplacesTheOldOneAndStartsWhereItLeftOff) {
  Node& piece = root.AddChild("Piece");
  bool firstCompleted = false;
  tween::MoveLocal(piece, {100, 0, 0}, 1)->SetEase(motion::Ease::Linear).OnComplete([&] { firstCompleted = true; });
  Run(0.5);
  const float halfway = piece.localPosition().x;
  EXPECT_NEAR(halfway, 50, 3);
  // Goes from about 50 to 0 in 1 s, less than 1 unit a frame, which is why the next frame must lie
  // within 2 of the halfway point.
  tween::MoveLocal(piece, {0, 0, 0}, 1)->SetEase(motion::Ease::Linear);
  EXPECT_EQ(Tweens(scene).runner().Count(), 1u);
  Frame();
  // Back from where the first left it, not from its start or its end.
  EXPECT_LT(piece.localPosition().x, halfway);
  EXPECT_GT(piece.localPosition().x, halfway - 2);
  Run(1.1);
  EXPECT_FALSE(firstCompleted);
  EXPECT_EQ(piece.localPosition().x, 0);
}

TEST_F(NodeTweenTest, OneAxisTweensRunTogetherAndStartedEveryFrameNeverPileUp) {
  Node& piece = root.AddChild("Piece");
  piece.MakeRect();
  // Every pass replaces both 0.2 s tweens before they can end. The two axes must not replace each
  // other: if they did, one of the final checks would fail.
  for (int i = 0; i < 30; ++i) {
    tween::MoveAnchoredX(piece, 200, 0.2f);
    tween::MoveAnchoredY(piece, -100, 0.2f);
    Frame();
    EXPECT_LE(Tweens(scene).runner().Count(), 2u);
  }
  EXPECT_GT(piece.anchoredPosition().x, 100);
  EXPECT_LT(piece.anchoredPosition().y, -50);
}

TEST_F(NodeTweenTest, TweensOfADestroyedNodeEndSilently) {
  Node& piece = root.AddChild("Piece");
  bool completed = false;
  tween::Scale(piece, glm::vec3(2), 0.2f)->OnComplete([&] { completed = true; });
  // Endless, so only the node's destruction can bring the runner's count to 0.
  tween::RotateBy(piece, {0, 0, 360}, 0.2f)->SetLoops(-1, motion::LoopType::Incremental);
  Frame();
  piece.Destroy();
  Run(0.5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens(scene).runner().Count(), 0u);
}

TEST_F(NodeTweenTest, RotateTakesTheShortestWayAndRotateByGoesRoundThroughTheAngles) {
  Node& dial = root.AddChild("Dial");
  dial.SetLocalEulerAngles({0, 0, 350});
  tween::Rotate(dial, {0, 0, 10}, 0.2f)->SetEase(motion::Ease::Linear);
  Run(0.1);
  const float z = dial.localEulerAngles().z;
  EXPECT_TRUE(z > 355 || z < 5) << z;  // through 0, not back through 180
  Node& wheel = root.AddChild("Wheel");
  // After two thirds of the time the wheel is at 180. The shortest way to 270 would be backwards
  // and would show 300 here.
  tween::RotateBy(wheel, {0, 0, 270}, 0.3f)->SetEase(motion::Ease::Linear);
  Run(0.2);
  EXPECT_NEAR(wheel.localEulerAngles().z, 180, 4);
}

TEST_F(NodeTweenTest, CountShowsEveryWholeNumberOnce) {
  std::vector<int> shown;
  // About 30 frames pass for six numbers, so the callback has to be skipped while the whole number
  // stays the same.
  tween::Count(root, 0, 5, 0.5f, [&](int value) { shown.push_back(value); })->SetEase(motion::Ease::Linear);
  Run(0.6);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(NodeTweenTest, DelayedCallsKeepToTheirClockAndDieWithTheirOwner) {
  Node& screen = root.AddChild("Screen");
  Node& doomed = root.AddChild("Doomed");
  std::vector<std::string> calls;
  // Run waits on unscaled time, so it still ends with the game stopped.
  Clock().timeScale = 0;
  Later(screen, 0.3f, [&] { calls.push_back("real"); });
  Later(doomed, 0.3f, [&] { calls.push_back("doomed"); });
  Run(0.2);
  // Gone at 0.2 s, before its call falls due at 0.3 s.
  doomed.Destroy();
  Run(0.2);
  // Real time runs on while the game stands still.
  EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
  Clock().timeScale = 1;
}

// An owner that can be destroyed while its node lives on.
class Blinker : public Component {};

TEST_F(NodeTweenTest, DelayedMethodCallsFollowGameTimeAndStopWithTheComponent) {
  auto& blinker = root.AddChild("Lamp").Add<Blinker>();
  int once = 0;
  int blinks = 0;
  InvokeLater(blinker, 0.2f, [&] { ++once; });
  InvokeRepeating(blinker, 0, 0.1f, [&] { ++blinks; });
  Clock().timeScale = 0;
  Run(0.5);
  EXPECT_EQ(once, 0);
  Clock().timeScale = 1;
  // Game time reaches 0.35 s: the single call was due at 0.2, the repeated ones at 0, 0.1, 0.2 and
  // 0.3. That makes four, with one either way for frame edges.
  Run(0.35);
  EXPECT_EQ(once, 1);
  EXPECT_GE(blinks, 3);
  EXPECT_LE(blinks, 5);
  const int before = blinks;
  blinker.Destroy();
  Run(0.5);
  EXPECT_EQ(blinks, before);
}

}  // namespace
}  // namespace tessarel
