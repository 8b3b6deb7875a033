/*
 * Runs the game's long-lived services against a simulated clock and lifecycle and checks what they
 * report and when. Time advances through Frames, so deadlines and polls are tested by counting
 * frames, often with one check just before the moment and one just after. The fixtures bring up
 * the services they need before a test acts, and record callbacks in lists or counters that the
 * tests compare. Covered are network polling, load hooks, pausing and saving, timeouts, the main
 * thread queue and a scaling routine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/core_fixture.h"
#include "core/runtime/load_hooks.h"
#include "core/services/global_events_manager.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/services/pause_state_manager.h"
#include "core/services/routine_manager.h"
#include "core/services/timeout_manager.h"

namespace tessarel {
namespace {

using testing::CoreTest;
using Reach = NetworkReachability;

class ReachabilityTest : public CoreTest {
 protected:
  // The fake probe and the listener are installed before any test calls Inject, because the first
  // poll happens inside that call and would otherwise be missed.
  ReachabilityTest() {
    InternetConnectionManager::SetPlatformReachability([this] {
      reads.push_back(Clock().unscaledTime);
      return network;
    });
    InternetConnectionManager::NetworkReachabilityChanged().Add([this](Reach value) { changes.push_back(value); });
  }
  // What the fake probe answers. Changing it has no effect until the manager next reads the probe.
  Reach network = Reach::ReachableViaLocalAreaNetwork;
  // One unscaled time per probe call, so the size also tells how often the platform was asked.
  std::vector<double> reads;
  std::vector<Reach> changes;
};

TEST_F(ReachabilityTest, PollsEveryTwoSecondsOfRealTimeAndRaisesEachChange) {
  Clock().timeScale = 0;  // game time stands still; the poll follows real time
  InternetConnectionManager::Inject();
  EXPECT_EQ(changes, std::vector<Reach>{Reach::ReachableViaLocalAreaNetwork}) << "nobody had read it before";
  network = Reach::ReachableViaCarrierDataNetwork;
  // 41 frames of 0.1 s make 4.1 s: the reads at 2.0 and 4.0 have joined the one from Inject, and
  // the next is not yet due. Both later reads see the carrier network, yet it is raised once.
  Frames(41, 0.1);
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_NEAR(reads[1], 2.0, 1e-9);
  EXPECT_NEAR(reads[2], 4.0, 1e-9);
  EXPECT_EQ(changes, (std::vector<Reach>{Reach::ReachableViaLocalAreaNetwork, Reach::ReachableViaCarrierDataNetwork}));
  EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reach::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Messages().back(),
            "[INTERNETCONNECTIONMANAGER] Internet Reachability changed to: "
            "ReachableViaCarrierDataNetwork");
}

TEST_F(ReachabilityTest, AReadBeforeTheFirstPollIsKeptAndRaisesNothing) {
  network = Reach::NotReachable;
  // This read asks the probe and stores the answer. The poll in Inject is the second read; it
  // finds the same value and so has no change to raise.
  EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reach::NotReachable);
  InternetConnectionManager::Inject();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(reads.size(), 2u);
}

using LoadHooksTest = CoreTest;

TEST_F(LoadHooksTest, TheAlwaysPresentManagersComeUpOnceAtTheirMoments) {
  LoadHooks::Run(LoadMoment::BeforeFirstScene);
  // The repeated run must not build a second set of managers; the counts of 1 below check that.
  LoadHooks::Run(LoadMoment::BeforeFirstScene);
  std::vector<std::string> roots;
  for (const auto& root : scene.roots()) roots.push_back(root->name());
  // Game layers add hooks of their own; each of these three comes up exactly once whatever they add.
  for (const char* name : {"Global Events Manager", "[InternetConnectionManager]", "[MainThreadDispatcher]"}) {
    EXPECT_EQ(std::count(roots.begin(), roots.end(), name), 1) << name;
  }
  bool drained = false;
  // The test never asks for the dispatcher's instance, so this action can run only if the load
  // hook created one.
  MainThreadDispatcher::Enqueue([&] { drained = true; });
  Frames(1);
  EXPECT_TRUE(drained) << "nobody else resolves the dispatcher, yet queued actions run";
  EXPECT_EQ(scene.FindObjectOfType<PauseStateManager>(), nullptr) << "it waits for the first scene";
  LoadHooks::Run(LoadMoment::AfterFirstScene);
  EXPECT_NE(scene.FindObjectOfType<PauseStateManager>(), nullptr);
  EXPECT_EQ(GlobalEventsManager::Instance(), scene.FindObjectOfType<GlobalEventsManager>());
}

class PauseTest : public CoreTest {
 protected:
  // Save is subscribed to after both managers exist, so saves counts what the tests cause.
  PauseTest() {
    GlobalEventsManager::Inject();
    PauseStateManager::Inject();
    GlobalEventsManager::Save().Subscribe([this] { ++saves; });
  }
  int saves = 0;
};

TEST_F(PauseTest, FocusAndPauseChangesRaiseSaveAfterTheFirstReport) {
  std::vector<bool> paused;
  // Subscribing also delivers the current value, marked as initial. Skipping it leaves real
  // changes in the list.
  auto watch = PauseStateManager::Paused().Subscribe([&](bool initial, bool value) {
    if (!initial) paused.push_back(value);
  });
  lifecycle.ReportFocus(false);
  // The game is already paused by the lost focus, so this second report changes nothing and saves
  // nothing. Both reports of the way back likewise make one change, and that change saves too.
  lifecycle.ReportPause(true);
  EXPECT_EQ(paused, std::vector<bool>{true});
  EXPECT_EQ(saves, 1);
  lifecycle.ReportPause(false);
  lifecycle.ReportFocus(true);
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(saves, 2);

  lifecycle.RequestQuit("test");
  EXPECT_EQ(saves, 3) << "quitting saves once more";
}

TEST_F(PauseTest, AGetterThatSaysNoKeepsTheGameRunning) {
  // The getter has the last word: its false outweighs the lost focus, so there is neither a pause
  // nor a save.
  PauseStateManager::Instance()->SetExternalPauseStateGetter([] { return false; });
  lifecycle.ReportFocus(false);
  EXPECT_FALSE(PauseStateManager::Paused().Value());
  EXPECT_EQ(saves, 0);
}

TEST_F(PauseTest, ANullGetterIsRefusedAndTheOldOneStays) {
  auto* manager = PauseStateManager::Instance();
  manager->SetExternalPauseStateGetter([] { return false; });
  // Caught by hand because the message is checked as well as the type. FAIL returns from the test,
  // so the lines after the handler run only when the exception came.
  try {
    manager->SetExternalPauseStateGetter(nullptr);
    FAIL() << "a null getter was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("externalPauseStateGetter"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("You cannot set a null external pause state getter"), std::string::npos);
  }
  // Lost focus would pause the game under the default rule; that it does not shows the earlier
  // getter is still in use.
  lifecycle.ReportFocus(false);
  EXPECT_FALSE(PauseStateManager::Paused().Value());
}

class TimeoutTest : public CoreTest {
 protected:
  // Asking for the instance here creates the manager before the test's first frame.
  TimeoutManager& timeouts = *TimeoutManager::Instance();
  std::vector<std::string> fired;
  // Kept as members because stopping has to name the callback that was registered. A callback made
  // from another lambda counts as a different one.
  TimeoutManager::TimeoutCallback first{[this] { fired.push_back("first"); }};
  TimeoutManager::TimeoutCallback second{[this] { fired.push_back("second"); }};
};

TEST_F(TimeoutTest, FirstListenerMakesATenSecondContextInRealTime) {
  Clock().timeScale = 0;
  EXPECT_EQ(TimeoutManager::Instance()->node().name(), "[TimeoutManager]");
  timeouts.StartListeningForTimeout("Consent", first);
  timeouts.StartListeningForTimeout("Consent", second);
  // 99 frames reach 9.9 s and the next two 10.1 s, on either side of the ten seconds. Both
  // listeners then run in the order they were added, and 200 further frames do not repeat them.
  Frames(99, 0.1);
  EXPECT_TRUE(fired.empty());
  Frames(2, 0.1);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
  Frames(200, 0.1);
  EXPECT_EQ(fired.size(), 2u);

  // After the deadline a listener runs at once; a recorded one must stop before it listens again.
  timeouts.StopListeningForTimeout("Consent", first);
  timeouts.StartListeningForTimeout("Consent", first);
  EXPECT_EQ(fired.back(), "first");
  // second is still recorded although it has fired, so registering it again throws and does not
  // run it. The three calls so far are first, second and first.
  EXPECT_THROW(timeouts.StartListeningForTimeout("Consent", second), std::invalid_argument);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimeoutTest, StoppingBeforeTheDeadlinePreventsTheCall) {
  timeouts.CreateContext("Profile", 1);
  timeouts.StartListeningForTimeout("Profile", first);
  timeouts.StartListeningForTimeout("Profile", second);
  timeouts.StopListeningForTimeout("Profile", first);
  // Stopping a callback that was never registered, or one in a context that does not exist, is
  // quietly ignored, and second stays registered.
  timeouts.StopListeningForTimeout("Profile", TimeoutManager::TimeoutCallback([] {}));
  timeouts.StopListeningForTimeout("Elsewhere", first);
  Frames(11, 0.1);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(TimeoutTest, RecreatingATimedOutContextReArmsIt) {
  timeouts.CreateContext("Privacy", 1);
  Frames(11, 0.1);
  ASSERT_TRUE(timeouts.Find("Privacy")->timedOut());
  // Creating the context again starts a new two-second wait. The listener is therefore not run at
  // once, as it would be after a deadline, but between 1.9 s and 2.1 s from here.
  timeouts.CreateContext("Privacy", 2);
  timeouts.StartListeningForTimeout("Privacy", first);
  EXPECT_TRUE(fired.empty());
  Frames(19, 0.1);
  EXPECT_TRUE(fired.empty());
  Frames(2, 0.1);
  EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(TimeoutTest, MemberCallbacksAreKnownByTargetAndMethod) {
  struct Waiter {
    int calls = 0;
    void OnTimeout() { ++calls; }
  } waiter;
  timeouts.CreateContext("Ads", 1);
  timeouts.StartListeningForTimeout("Ads", {&waiter, &Waiter::OnTimeout});
  // This is a separate callback object built from the same target and method. It must compare
  // equal to the registered one, or the waiter would be called after 1.1 s.
  timeouts.StopListeningForTimeout("Ads", {&waiter, &Waiter::OnTimeout});
  Frames(11, 0.1);
  EXPECT_EQ(waiter.calls, 0);
}

class DispatcherTest : public CoreTest {
 protected:
  // The dispatcher has to exist before frames run, since it is what empties the queue.
  DispatcherTest() { MainThreadDispatcher::Instance(); }
  std::vector<std::string> ran;
};

TEST_F(DispatcherTest, RunsQueuedActionsInOrderOnTheMainThreadInTheNextFrame) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  MainThreadDispatcher::Enqueue([&] { ran.push_back("before"); });
  std::thread([&] {
    MainThreadDispatcher::Enqueue([&] {
      ran.push_back("from thread");
      threads.push_back(std::this_thread::get_id());
      MainThreadDispatcher::Enqueue([&] { ran.push_back("queued inside"); });
    });
  }).join();
  EXPECT_TRUE(ran.empty());
  Frames(1);
  // An action queued while the queue is being emptied still runs in the same frame, so one frame
  // is enough for all three.
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "from thread", "queued inside"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

TEST_F(DispatcherTest, AThrowingActionFaultsItsFutureAndDisturbsNothing) {
  // The exception is stored in the future and rethrown by get. It must not escape from the frame,
  // or the action queued behind it would be lost.
  auto failing = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("sdk exploded"); });
  auto fine = MainThreadDispatcher::EnqueueAsync([&] { ran.push_back("fine"); });
  Frames(1);
  EXPECT_THROW(failing.get(), std::runtime_error);
  EXPECT_TRUE(fine.get());
  EXPECT_EQ(ran, std::vector<std::string>{"fine"});
}

TEST_F(DispatcherTest, QueuedRoutinesRunOnTheDispatcher) {
  // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame. The
  // closure must therefore outlive the wait for step 2 to reach ran.
  MainThreadDispatcher::EnqueueRoutine([this]() -> Routine {
    ran.push_back("step 1");
    co_await NextFrame();
    ran.push_back("step 2");
  });
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"step 1"});
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"step 1", "step 2"}));
}

using ScaleInTest = CoreTest;

TEST_F(ScaleInTest, GrowsToExactlyOneAndEndsEarlyForShortDurations) {
  Node& grows = scene.CreateRoot("Grows");
  grows.SetLocalScale(glm::vec3(0));
  Node& quick = scene.CreateRoot("Quick");
  quick.SetLocalScale(glm::vec3(0.5f));
  Node& instant = scene.CreateRoot("Instant");
  instant.SetLocalScale(glm::vec3(0.25f));
  Frames(1, 0.25);  // a frame's time has passed when they start, as inside a running game
  // With 0.25 s frames and a duration of 1 s the scale reads 0.25 after one frame and 0.75 after
  // three, and the fourth ends the routine. The last value is compared exactly, because the
  // routine must finish on one and not near it.
  auto slow = RoutineExtensions::Start(RoutineExtensions::ScaleIn(&grows, 1.0f));
  RoutineExtensions::Start(RoutineExtensions::ScaleIn(&quick, 0.05f));
  RoutineExtensions::Start(RoutineExtensions::ScaleIn(&instant, 0.0f));
  Frames(1, 0.25);
  EXPECT_EQ(quick.localScale(), glm::vec3(1)) << "shorter than a frame: done at its second step";
  EXPECT_EQ(instant.localScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(grows.localScale().x, 0.25f);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(grows.localScale().y, 0.75f);
  EXPECT_TRUE(slow.IsRunning());
  Frames(1, 0.25);
  EXPECT_EQ(grows.localScale(), glm::vec3(1));
  EXPECT_FALSE(slow.IsRunning());
}

}  // namespace
}  // namespace tessarel
