/*
 * Drives coroutines through a scene frame by frame and checks at which point each step runs. The
 * tests start small routines that write into a variable held by reference, move the scene on in
 * slices of 0.1, and compare what was written. Starting a routine runs it straight up to its first
 * wait, so one that ticks every frame has ticked once before any frame passes. The variables must
 * stay alive for as long as the routine can still be resumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {

class RoutineTest : public ::testing::Test {
 protected:
  // The clock is shared between tests, so a time scale of 0 set by one would otherwise carry over
  // into the next.
  void SetUp() override { Clock().Reset(); }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      scene.Update(dt);
      scene.EndFrame();
    }
  }
  Scene scene;
  std::vector<std::string> steps;
};

class Owner : public Component {};

// A condition written in place in a co_await may hold only what is trivially destroyed (see Until); one that owns
// something must be a std::function made beforehand.
using Owning = decltype([held = std::make_shared<bool>(true)] { return *held; });
using Pointing = decltype([held = static_cast<bool*>(nullptr)] { return *held; });
// A plain type here stands for a temporary, as written inside a co_await, and the captured
// shared_ptr rules it out; Owning& below stands for a named lambda, which is accepted.
static_assert(!std::is_constructible_v<Until, Owning>);
static_assert(std::is_constructible_v<Until, Pointing>);
static_assert(std::is_constructible_v<Until, Owning&>);
static_assert(std::is_constructible_v<Until, std::function<bool()>>);

Routine Steps(std::vector<std::string>& out) {
  out.push_back("first");
  co_await Seconds(0.25);
  out.push_back("after wait");
  co_await NextFrame();
  out.push_back("next frame");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenWaitsInGameTime) {
  scene.routines().Start(Steps(steps));
  EXPECT_EQ(steps, std::vector<std::string>{"first"});
  // Two frames give 0.2, short of 0.25; the third gives 0.3 and ends the wait. NextFrame then
  // holds the last step back for one more frame.
  Frames(2);
  EXPECT_EQ(steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(steps.back(), "after wait");
  Frames(1);
  EXPECT_EQ(steps.back(), "next frame");
}

Routine ZeroWait(int& count) {
  co_await Seconds(0);
  ++count;
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
  int count = 0;
  scene.routines().Start(ZeroWait(count));
  EXPECT_EQ(count, 0);
  Frames(1);
  EXPECT_EQ(count, 1);
}

Routine Child(std::vector<std::string>& out) {
  out.push_back("child");
  co_await Seconds(0.1);
  out.push_back("child done");
}

Routine Parent(std::vector<std::string>& out) {
  co_await Child(out);
  out.push_back("parent");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  scene.routines().Start(Parent(steps));
  EXPECT_EQ(steps, std::vector<std::string>{"child"});
  // One frame of 0.1 ends the child's wait, and the parent goes on within that same frame.
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"child", "child done", "parent"}));
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, OwnedRoutinesEndWithDeactivationAndDestruction) {
  Node& node = scene.CreateRoot("N");
  auto& owner = node.Add<Owner>();
  int ticks = 0;
  auto handle = owner.Run(Forever(ticks));
  // One tick at the start and one in each of the two frames make 3.
  Frames(2);
  EXPECT_EQ(ticks, 3);
  node.SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(handle.IsRunning());

  node.SetActive(true);
  int more = 0;
  owner.Run(Forever(more));
  node.Destroy();  // takes effect at the end of the next frame, which still runs the routine once
  Frames(3);
  EXPECT_EQ(more, 2);
}

TEST_F(RoutineTest, SchedulerRoutinesOutliveObjectsAndStopByHandle) {
  int ticks = 0;
  auto handle = scene.routines().Start(Forever(ticks));
  Frames(2);
  handle.Stop();
  Frames(2);
  EXPECT_EQ(ticks, 3);
}

Routine Throws(int& reached) {
  co_await NextFrame();
  throw std::runtime_error("broken step");
  ++reached;
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  int reached = 0, ticks = 0;
  scene.routines().Start(Throws(reached));
  scene.routines().Start(Forever(ticks));
  Frames(3);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(ticks, 4);
}

Routine RealTime(double& at) {
  co_await RealSeconds(0.5);
  at = Clock().unscaledTime;
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
  Clock().timeScale = 0;
  double at = -1;
  scene.routines().Start(RealTime(at));
  // Four frames make 0.4 of real time, still under 0.5. Rounding in the sum may put the end at the
  // fifth or the sixth frame, hence the range 0.5 to 0.6.
  Frames(4);
  EXPECT_LT(at, 0);
  Frames(2);
  EXPECT_GE(at, 0.5 - 1e-9);
  EXPECT_LE(at, 0.6 + 1e-9);
}

Routine AtEnd(std::vector<std::string>& out) {
  co_await EndOfFrame();
  out.push_back("end of frame");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheUpdatePass) {
  scene.Update(0.1);
  scene.routines().Start(AtEnd(steps));
  // A further scheduler update by hand shows that updating alone does not resume the routine;
  // EndFrame does.
  scene.routines().Update();
  EXPECT_TRUE(steps.empty());
  scene.EndFrame();
  EXPECT_EQ(steps, std::vector<std::string>{"end of frame"});
}

}  // namespace
}  // namespace tessarel
