/*
 * Takes the empty, tween, lerp and animated views through open, close and reset, and checks when a
 * transition ends and what it leaves on the nodes. Most tests open a screen with OpenWatched, step
 * time with Frames or FramesUntil, then read the journal, the scales and the blockers. A
 * transition that was superseded must not report its end, which is why several tests count the
 * OpenEnd entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/screens/screen_fixture.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/clock.h"
#include "engine/ui/image.h"

namespace tessarel::testing {
namespace {

class ViewKindsTest : public ScreenTest {
 protected:
  // Differs from MountAndOpen in that it watches the events before Open, since an empty view
  // raises OpenBegin and OpenEnd inside the command. Activation comes first because it runs the
  // creation hooks of a template stored inactive, and because a lerp view on an inactive node
  // would finish at once.
  template <class T>
  auto& OpenWatched() {
    T* controller = mounts().MountSingle<T>();
    controller->node().SetActive(true);
    controller->View()->WatchEvents();
    controller->Open();
    return *controller->View();
  }
  /// Frames of 0.1 s until `done` holds, at most `limit`; the frames it took.
  template <class F>
  int FramesUntil(F done, int limit = 50) {
    // Steps before it tests, so a condition that already holds still costs one frame and returns
    // 1. Running out of frames gives -1, which the checks for a result above 0 turn into a
    // failure.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  // The result of Find is dereferenced unchecked, so the name must exist under the view's node.
  Node& Child(View<>& view, const char* name) { return *view.node().Find(name); }
};

TEST_F(ViewKindsTest, AnEmptyViewCompletesInsideTheCommand) {
  auto& view = OpenWatched<PlainScreenController>();
  EXPECT_EQ(view.journal, (Journal{"AddHandlers", "title Hello", "OpenCommand", "OpenBegin", "OpenEnd"}));
  EXPECT_TRUE(view.IsOpen());
  EXPECT_TRUE(Child(view, "Root").activeSelf());

  bool closedFromEnd = false;
  // Added after the first open has ended, so it hears only the second Open below, which raises the
  // event again although the view is already open.
  view.OnOpenEnd.Add(view.LifeToken(), [&] {
    view.Close();
    closedFromEnd = !view.IsOpen() && !view.IsClosing();
  });
  view.Open();
  EXPECT_TRUE(closedFromEnd) << "a close from OnOpenEnd finds the open complete and completes too";
  EXPECT_FALSE(Child(view, "Root").activeSelf());
}

TEST_F(ViewKindsTest, ATweenViewKillsTheSupersededTweenAndOwnsItsCompletion) {
  auto& view = OpenWatched<TweenScreenController>();
  Node& content = Child(view, "Root");
  Node& shade = Child(view, "BgOverlay");
  EXPECT_TRUE(shade.activeSelf()) << "the popup locks the background";
  // One frame is 0.1 s of the 0.2 s open tween, so the close begins while that tween is still
  // running.
  Frames(1);
  view.Close();
  EXPECT_TRUE(view.IsClosing());
  const int frames = FramesUntil([&] { return !view.IsClosing(); });
  EXPECT_GT(frames, 0);
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 0) << "the killed open tween never completes";
  EXPECT_EQ(Occurrences(view.journal, "CloseEnd"), 1);
  EXPECT_EQ(content.localScale(), glm::vec3(0));
  EXPECT_FALSE(view.ownCompletionRan) << "the view's completion replaced the screen's own";
  EXPECT_FALSE(shade.activeSelf()) << "unlocked at the close's end, so a closed popup swallows no touches";

  view.Open();
  FramesUntil([&] { return view.IsOpen(); });
  EXPECT_EQ(content.localScale(), glm::vec3(1));
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 1);
}

TEST_F(ViewKindsTest, ATweenViewResetLeavesTheRunningTweenAlone) {
  auto& view = OpenWatched<TweenScreenController>();
  Frames(1);
  view.ResetView();
  EXPECT_EQ(Child(view, "Root").localScale(), glm::vec3(0));
  // Five frames are 0.5 s, more than the 0.2 s tween needs, so it brings the scale from the
  // reset's 0 back to 1.
  Frames(5);
  EXPECT_EQ(Child(view, "Root").localScale(), glm::vec3(1)) << "the open tween ran on after the reset";
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 0) << "its completion is ignored";
}

TEST_F(ViewKindsTest, ALerpViewMovesOneStepAFrameAndReversesFromTheAmountReached) {
  auto& view = OpenWatched<LerpScreenController>();
  Node& content = Child(view, "Root");
  auto* blocker = view.node().Find("LockOverlay")->Get<StandaloneFadedView>();
  EXPECT_TRUE(blocker->IsOpening()) << "the foreground blocker's view opens while the view moves";
  // The first frame applies 0, the second 0.1 and the sixth 0.5, so the amount lags one frame
  // behind the elapsed time.
  Frames(6);
  EXPECT_NEAR(view.CurrentOpenAmount(), 0.5f, 1e-4) << "each step applies the amount of the frame before";
  EXPECT_EQ(content.localScale().z, 0) << "the depth scale is 0";
  EXPECT_NEAR(content.localScale().x, 0.5f, 1e-4) << "the default curve passes 0.5 at 0.5";
  Frames(1);
  view.Close();
  // The seventh frame applied 0.6, so the close applies 0.6, 0.5 and so on down to 0, which takes
  // seven frames. The tolerance of 1 covers rounding in the repeated 0.1 steps.
  const int frames = FramesUntil([&] { return !view.IsClosing(); });
  EXPECT_NEAR(frames, 7, 1) << "a close from 0.6 takes about 0.6 of the duration";
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 0);
  EXPECT_EQ(Occurrences(view.journal, "CloseEnd"), 1);
  EXPECT_EQ(view.CurrentOpenAmount(), 0);
  EXPECT_FALSE(content.activeSelf());
  Frames(3);
  EXPECT_TRUE(blocker->IsOpen() == false && !blocker->IsOpening());
}

TEST_F(ViewKindsTest, ALerpFadeViewFadesAlphaOnly) {
  auto& view = OpenWatched<LerpScreenController>();
  auto& shade = *view.node().Find("LockOverlay/Shade")->Get<ui::Image>();
  // Steps of 0.05 s are a quarter of the fade, so the three frames apply 0, 0.25 and 0.5.
  Frames(3, 0.05);
  EXPECT_FLOAT_EQ(shade.color().r, 0);
  EXPECT_NEAR(shade.color().a, 0.5f, 1e-4) << "0.1 s of a 0.2 s fade, applied a frame late";
}

TEST_F(ViewKindsTest, ASupersededLerpRoutineAppliesOneMoreStepAndLeavesTheBlockersOn) {
  auto& view = OpenWatched<LerpScreenController>();
  auto& blocker = *view.node().Find("LockOverlay")->Get<StandaloneFadedView>();
  Frames(4);
  view.ResetView();
  EXPECT_EQ(view.CurrentOpenAmount(), 0);
  // Four frames had applied 0.3. The old routine keeps its own amount, so its last step writes 0.4
  // over the 0 of the reset and then stops, as the next five frames show.
  Frames(1);
  EXPECT_NEAR(view.CurrentOpenAmount(), 0.4f, 1e-4) << "the superseded routine's last step, not the reset's 0";
  Frames(5);
  EXPECT_NEAR(view.CurrentOpenAmount(), 0.4f, 1e-4);
  EXPECT_TRUE(blocker.IsOpen() || blocker.IsOpening()) << "the blockers stay on until the next transition ends";
}

TEST_F(ViewKindsTest, ALerpViewOnAnInactiveNodeFinishesInsideTheCommand) {
  // Mount leaves the copy inactive and the test does not activate it, so the open goes straight to
  // amount 1 and raises both events without any frame.
  auto* controller = mounts().Mount<LerpScreenController>();
  auto& view = *controller->View();
  view.WatchEvents();
  controller->Open();
  EXPECT_EQ(Occurrences(view.journal, "OpenBegin"), 1);
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 1);
  EXPECT_EQ(view.CurrentOpenAmount(), 1);
  EXPECT_FALSE(view.node().Find("LockOverlay")->Get<StandaloneFadedView>()->IsOpening()) << "blockers off";
}

TEST_F(ViewKindsTest, ALerpViewWithZeroDurationOrTimeStandingStill) {
  auto* controller = mounts().MountSingle<LerpScreenController>();
  controller->node().SetActive(true);
  auto& view = *controller->View();
  view.duration = 0;
  view.Open();
  Frames(1);
  EXPECT_TRUE(view.IsOpen()) << "the first step completes";
  EXPECT_EQ(view.CurrentOpenAmount(), 1);

  view.duration = 1;
  // Frames still run but add no time, so the close stays unfinished at amount 1. It goes on once
  // the scale is back at 1.
  Clock().timeScale = 0;
  view.Close();
  Frames(10);
  EXPECT_TRUE(view.IsClosing());
  EXPECT_EQ(view.CurrentOpenAmount(), 1);
  Clock().timeScale = 1;
  EXPECT_GT(FramesUntil([&] { return !view.IsClosing(); }), 0);
}

TEST_F(ViewKindsTest, ALerpViewResetBeforeOpenRestartsWithOneRoutine) {
  auto& view = OpenWatched<LerpScreenController>();
  Frames(4);
  view.Open();
  FramesUntil([&] { return view.IsOpen(); });
  // Extra frames give a leftover first routine time to finish; it would show up as a second
  // OpenEnd.
  Frames(5);
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 1);
  EXPECT_EQ(view.CurrentOpenAmount(), 1);
}

TEST_F(ViewKindsTest, AnAnimatedViewHearsItsStatesStartAndEnd) {
  auto& view = OpenWatched<AnimatedScreenController>();
  EXPECT_FALSE(Has(view.journal, "OpenBegin")) << "the state machine enters the open state on its update";
  Frames(1);
  EXPECT_TRUE(Has(view.journal, "OpenBegin"));
  EXPECT_GT(FramesUntil([&] { return view.IsOpen(); }), 0);
  EXPECT_NEAR(Child(view, "Root").localScale().x, 1, 1e-4);

  view.Close();
  Frames(1);
  EXPECT_TRUE(Has(view.journal, "CloseBegin"));
  EXPECT_GT(FramesUntil([&] { return !view.IsClosing(); }), 0);
  EXPECT_EQ(Occurrences(view.journal, "CloseEnd"), 1);
  EXPECT_TRUE(Child(view, "Root").activeSelf()) << "the content stays enabled";

  view.Open(true);
  EXPECT_EQ(view.CachedAnimator()->CurrentState(), "Idle") << "forced: back to the closed look first";
  EXPECT_GT(FramesUntil([&] { return view.IsOpen(); }), 0);
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 2);
}

TEST_F(ViewKindsTest, AnAnimatedViewClosedWhileOpeningIgnoresTheOpenStatesEnd) {
  auto& view = OpenWatched<AnimatedScreenController>();
  // Lets the state machine enter its open state, so that there is a running state for the close to
  // interrupt.
  Frames(1);
  view.Close();
  FramesUntil([&] { return !view.IsClosing(); });
  EXPECT_EQ(Occurrences(view.journal, "OpenEnd"), 0);
  EXPECT_EQ(Occurrences(view.journal, "CloseEnd"), 1);
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(ViewKindsTest, AnAnimatedViewWithoutAStateMachineNeverCompletes) {
  auto& view = OpenWatched<AnimatedScreenController>();
  // Without the animator nothing reports the start or end of a state, so the view stays in
  // whichever transition was commanded last. The frame after it lets the destruction take effect.
  view.CachedAnimator()->Destroy();
  Frames(1);
  view.Close();
  view.Open();
  Frames(10);
  EXPECT_TRUE(view.IsOpening());
  EXPECT_FALSE(Has(view.journal, "OpenEnd"));
  EXPECT_FALSE(Has(view.journal, "CloseEnd"));
}

TEST_F(ViewKindsTest, AStateHookWithNoAnimatedViewAboveReportsNothing) {
  Node& loose = scene.CreateRoot("Loose");
  auto& bystander = loose.AddChild("Bystander").Add<StandaloneAnimatedView>();  // beside the graph, not above it
  int heard = 0;
  bystander.OnOpenBegin.Add([&] { ++heard; });
  bystander.OnOpenEnd.Add([&] { ++heard; });
  // Puts the bystander in its opening phase, where a wrongly delivered end of the open state would
  // complete it. It must still be opening after both passes.
  bystander.Open();
  Node& graph = loose.Adopt(library.Instantiate(scene, "kit/screens/SampleAnimController"));
  auto& animator = *graph.Get<AnimatorComponent>();
  for (int pass = 0; pass < 2; ++pass) {
    animator.SetTrigger("Open");
    Frames(5);
    animator.SetTrigger("Close");
    Frames(5);
  }
  EXPECT_EQ(animator.CurrentState(), "Close") << "the graph ran through both states twice";
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(bystander.IsOpening());
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

}  // namespace
}  // namespace tessarel::testing
