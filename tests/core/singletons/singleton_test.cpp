/*
 * Checks how single instances come into being, how they are found again and what remains of them
 * after destruction, a quit or a new run. The plain kind is raced from several threads, while the
 * kind living in a scene is tested through nodes, frames and the lifecycle. The asynchronous kinds
 * hand the test a function for reporting the result, so it can choose the order of results and see
 * which waiters hear them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/core_fixture.h"
#include "core/reactive/subject.h"
#include "core/singletons/async_singleton.h"
#include "core/singletons/singleton.h"
#include "core/singletons/singleton_wrapper.h"

namespace tessarel {
namespace {

using testing::CoreTest;
using Result = InitializationResult;

class Counter final : public Singleton<Counter> {
 public:
  // Atomic because whichever thread asks first runs the constructor.
  static inline std::atomic<int> made{0};
  // A constructor that asks for its own instance gets the object being built.
  Counter() : self(&Instance()) { ++made; }
  Counter* self;
};

TEST(SingletonTest, ConcurrentFirstUseMakesOneAndTheConstructorMaySeeIt) {
  std::vector<std::thread> threads;
  // Sized up front so that each thread writes an element of its own and the vector never moves.
  // The index is captured by value because the loop goes on changing it.
  std::vector<Counter*> seen(8);
  threads.reserve(8);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Counter::made, 1);
  for (Counter* counter : seen) EXPECT_EQ(counter, &Counter::Instance());
  EXPECT_EQ(Counter::Instance().self, &Counter::Instance());
}

class Lamp final : public SingletonBehaviour<Lamp> {
 public:
  Lamp* seenAtCreation = nullptr;
  // Shared by all Lamps in the process and not reset here, so another test that quits with a live
  // Lamp would change the count checked below.
  static inline int quits = 0;

 protected:
  void OnCreate() override { seenAtCreation = Instance(); }
  void OnApplicationQuit() override {
    ++quits;
    // The base class has its own handling of the quit, which this override would otherwise cut
    // off.
    SingletonBehaviour::OnApplicationQuit();
  }
};

class Bell final : public SingletonBehaviour<Bell> {};

using SingletonBehaviourTest = CoreTest;

TEST_F(SingletonBehaviourTest, MakesOneKeptObjectNamedAfterItsType) {
  Lamp* lamp = Lamp::Instance();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(Lamp::Instance(), lamp);
  EXPECT_EQ(lamp->seenAtCreation, lamp) << "the creation hook may use Instance()";
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(lamp->node().name(), "[Lamp]");

  Node& level = scene.CreateRoot("Level");
  // Unloading takes the level's node but keeps the lamp's. The frame afterwards lets the removal
  // take effect before the roots are counted.
  GameRuntime::UnloadScene();
  Frames(1);
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.roots()[0].get(), &lamp->node());
  EXPECT_NE(scene.roots()[0].get(), &level);
}

TEST_F(SingletonBehaviourTest, UsesTheComponentAlreadyInTheScene) {
  // The component is placed before the first use, so Instance must find it; a second root would
  // mean it had made its own.
  Bell& placed = scene.CreateRoot("Tower").Add<Bell>();
  EXPECT_EQ(Bell::Instance(), &placed);
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SingletonBehaviourTest, AfterQuitAFirstUseWarnsAndGivesNothing) {
  Lamp* lamp = Lamp::Instance();
  // The Bell is in the scene but not yet resolved when the game quits. That is the difference from
  // the Lamp, which was resolved before and is still returned.
  scene.CreateRoot("Tower").Add<Bell>();
  lifecycle.RequestQuit("test");
  EXPECT_EQ(Lamp::quits, 1);
  EXPECT_EQ(Lamp::Instance(), lamp) << "resolved before the quit";
  EXPECT_EQ(Bell::Instance(), nullptr);
  EXPECT_EQ(Messages().back(), "Bell has already destroyed, returning null.");
  EXPECT_EQ(Bell::Instance(), nullptr);
  // Two calls came back empty, but the warning is logged once.
  EXPECT_EQ(LinesWith("already destroyed").size(), 1u);
}

TEST_F(SingletonBehaviourTest, ADestroyedInstanceStaysGone) {
  Bell* bell = Bell::Instance();
  bell->node().Destroy();
  Frames(1);
  // A destroyed instance is not replaced: the call returns null and adds no root.
  EXPECT_EQ(Bell::Instance(), nullptr);
  EXPECT_EQ(scene.roots().size(), 0u);
}

TEST_F(SingletonBehaviourTest, NothingIsMadeOnceTheGameQuits) {
  lifecycle.RequestQuit("test");
  EXPECT_EQ(Bell::Instance(), nullptr);
  EXPECT_EQ(lines.back().first, LogSeverity::Warning);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SingletonBehaviourTest, FirstUseAfterDestructionWarns) {
  Bell& bell = scene.CreateRoot("Tower").Add<Bell>();
  // Destroyed before anyone asked for it, so even the first use must know that a Bell existed and
  // warn instead of making a new one.
  bell.Destroy();
  Frames(1);
  EXPECT_EQ(Bell::Instance(), nullptr);
  EXPECT_EQ(Messages().back(), "Bell has already destroyed, returning null.");
}

// A game started again in the same process attaches a new scene: its single instances are its own, though the
// earlier run quit, and its instance goes only after the new run began.
TEST_F(SingletonBehaviourTest, ANewRunResolvesInItsOwnScene) {
  Bell* first = Bell::Instance();
  lifecycle.RequestQuit("test");
  EXPECT_EQ(Bell::Instance(), first);
  Scene next;
  Lifecycle nextLifecycle;
  // Attaching another scene and lifecycle begins a new run, in which the earlier quit no longer
  // blocks creation. The first Bell is destroyed only afterwards, to show that its end does not
  // mark the new run's Bell as gone.
  GameRuntime::Attach(next, nextLifecycle);
  Bell* second = Bell::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(next.roots().size(), 1u);
  first->node().Destroy();
  Frames(1);
  EXPECT_EQ(Bell::Instance(), second) << "the earlier run's instance going says nothing about this run";
}

class Loader final : public AsyncSingleton<Loader> {
 public:
  // Holds the reporting function of each start, so a test can answer them late and out of order.
  std::vector<SetResult> starts;

 protected:
  void OnInitialize(SetResult setResult) override { starts.push_back(std::move(setResult)); }
};

TEST(AsyncSingletonTest, EveryInitializeStartsAgainButOnlyTheFirstResultCounts) {
  auto& loader = Loader::Instance();
  std::vector<Result> heard;
  loader.WhenReady([&](Result result) { heard.push_back(result); });
  loader.Initialize();
  loader.Initialize();
  ASSERT_EQ(loader.starts.size(), 2u);
  // The second start answers first and its failure settles the outcome. The success from the first
  // start is dropped, and a waiter added afterwards is told of the failure at once.
  loader.starts[1](Result::FailedToInitialize);
  loader.starts[0](Result::Initialized);
  EXPECT_TRUE(loader.IsReady()) << "ready after a failure too";
  EXPECT_EQ(heard, std::vector<Result>{Result::FailedToInitialize});
  loader.WhenReady([&](Result result) { heard.push_back(result); });
  EXPECT_EQ(heard, (std::vector<Result>{Result::FailedToInitialize, Result::FailedToInitialize}));
}

class Fetcher final : public AsyncSingletonBehaviour<Fetcher> {
 public:
  SetResult pending;

 protected:
  void OnInitialize(SetResult setResult) override { pending = std::move(setResult); }
};

using AsyncSingletonBehaviourTest = CoreTest;

TEST_F(AsyncSingletonBehaviourTest, LaterResultsReachTheStateButNoWaiter) {
  Fetcher* fetcher = Fetcher::Instance();
  std::vector<std::string> heard;
  fetcher->WhenFailedToInitialize([&] { heard.push_back("failed"); });
  fetcher->WhenInitialized([&] { heard.push_back("initialized"); });
  auto watch = fetcher->State().Subscribe([&](bool initial, Result result) {
    if (!initial) heard.push_back("state " + EnumName(result));
  });
  fetcher->Initialize();
  // The state already begins as FailedToInitialize, so the watcher sees no change although the
  // waiter for failure is called.
  fetcher->pending(Result::FailedToInitialize);
  EXPECT_EQ(heard, std::vector<std::string>{"failed"}) << "the state did not change from its start";
  // This result changes the state, and the watcher hears it. The earlier waiter for success stays
  // silent because the first result has settled all waiters; one added now is judged by the
  // current state and runs immediately.
  fetcher->pending(Result::Initialized);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "state Initialized"}));
  EXPECT_EQ(fetcher->State().Value(), Result::Initialized);
  fetcher->WhenInitialized([&] { heard.push_back("now"); });
  EXPECT_EQ(heard.back(), "now");
}

class Manager final : public SingletonWrapper<Manager> {
 public:
  std::function<void(InitializationResult)> pending;
  void Initialize(IBaseManagerService*) override {}
  // WhenInitialized comes through here, so the test can deliver the result itself. Each call
  // replaces the callback stored before.
  void WhenReady(std::function<void(InitializationResult)> callback) override { pending = std::move(callback); }
};

TEST_F(AsyncSingletonBehaviourTest, ManagerThatFailedNeverCallsBack) {
  int called = 0;
  Manager::Instance()->WhenInitialized([&] { ++called; });
  Manager::Instance()->pending(Result::FailedToInitialize);
  EXPECT_EQ(called, 0);
  Manager::Instance()->WhenInitialized([&] { ++called; });
  // Only the second callback is stored by now, so one call is expected; the one that met a failure
  // is not brought back.
  Manager::Instance()->pending(Result::Initialized);
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace tessarel
