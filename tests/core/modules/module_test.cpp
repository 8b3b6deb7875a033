/*
 * Follows modules, services and SDK bridges through their start: what refuses it, who is told the
 * result and when, and which lines are logged. The types defined here hold on to the setter they
 * are given at start-up, so a test decides when the start finishes and lets frames pass in between
 * to produce a known duration. Tests write the config asset first, because a module without one,
 * or with a disabled one, fails before its own start code runs. Network tests swap the
 * reachability answer and run frames until the connection manager polls it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/modules/module.h"
#include "core/modules/sdk_bridge.h"
#include "core/modules/service.h"
#include "core/services/internet_connection_manager.h"

namespace tessarel {
namespace {

using testing::CoreTest;

class KeeperConfig final : public ModuleConfig {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  // The need for a network comes from the asset, so one module type serves both the plain and the
  // offline tests.
  bool InternetRequired() const override { return needsNetwork; }

  // The strings are the keys in the asset, and NeedsNetwork feeds InternetRequired. AutoInitialize
  // is written by a test too but is described by the base.
  static void Describe(Type<KeeperConfig>& type) {
    type.Base<ModuleConfig>();
    type.Field("Enabled", &KeeperConfig::enabled);
    type.Field("LogFlags", &KeeperConfig::logFlags);
    type.Field("NeedsNetwork", &KeeperConfig::needsNetwork);
  }

  bool enabled = false;
  // Holds when the asset leaves the key out, which the test with a second folder relies on.
  tessarel::LogFlags logFlags = tessarel::LogFlags::All;
  bool needsNetwork = false;
};

// Has just what the module asks of its debugger type here, an Instance and an Initialize, and
// counts the starts so that the load hook tests can see them.
struct KeeperDebugger {
  static KeeperDebugger& Instance() {
    static KeeperDebugger debugger;
    return debugger;
  }
  void Initialize() { ++starts; }
  int starts = 0;
};

/// A module whose start-up finishes when the test says so.
class Keeper final : public Module<Keeper, KeeperConfig, KeeperDebugger> {
 public:
  // Counts entries into OnInitialize, so it stays 0 when a start is refused earlier.
  int starts = 0;
  SetResult pending;
  // When set, the start finishes inside Initialize; when empty, the setter waits in pending.
  std::optional<InitializationResult> answerAtOnce;

 protected:
  // Either answers now or moves the setter into pending for the test to call later. Set
  // answerAtOnce before the start, since it is looked at only here.
  void OnInitialize(SetResult setResult) override {
    ++starts;
    if (answerAtOnce) {
      setResult(*answerAtOnce);
    } else {
      pending = std::move(setResult);
    }
  }
};

// A service attached to Keeper. Registrations are counted to show that the load hook performs
// them, separately from the start.
class Backend final : public Service<Backend, Keeper> {
 public:
  SetResult pending;
  int registrations = 0;

 protected:
  void RegisterToModule() override { ++registrations; }
  void OnInitialize(SetResult setResult) override { pending = std::move(setResult); }
};

// A bridge takes no config type, so its test writes no asset before starting it.
class Starter final : public SDKBridge<Starter> {
 public:
  SetResult pending;

 protected:
  void OnInitialize(SetResult setResult) override { pending = std::move(setResult); }
};

class ModuleTest : public CoreTest {
 protected:
  // The installed function reads the network field at each call, so the polls that follow see the
  // latest value. The offline tests call this before Inject, so that the manager starts out
  // offline.
  void SetNetwork(NetworkReachability reachability) {
    network = reachability;
    InternetConnectionManager::SetPlatformReachability([this] { return network; });
  }
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
};

TEST_F(ModuleTest, StartsWaitsAndReportsWithItsLines) {
  WriteConfig("KeeperConfig", "Enabled: true\n");
  auto& keeper = Keeper::Instance();
  std::vector<std::string> heard;
  std::size_t linesWhenCalled = 0;
  // Neither starting value can pass for a real result: a waiter that was never called would leave
  // 0 lines and a duration of -1.
  double durationWhenCalled = -1;
  keeper.WhenReady([&](InitializationResult result) {
    heard.push_back("ready " + EnumName(result));
    linesWhenCalled = lines.size();
    durationWhenCalled = keeper.InitializationDuration();
    // Registered from inside the completion: the result is already set, so it runs at once.
    keeper.WhenReady([&](InitializationResult inner) { heard.push_back("inner " + EnumName(inner)); });
  });
  keeper.WhenInitialized([&] { heard.push_back("initialized"); });

  keeper.Initialize();
  EXPECT_EQ(keeper.starts, 1);
  EXPECT_FALSE(keeper.Ready());
  Frames(2, 0.25);  // half a second of real time
  // Finishes the start after 2 frames of 0.25 seconds, which is the 0.5 expected from the duration
  // and in the completion line.
  keeper.pending(InitializationResult::Initialized);
  keeper.pending(InitializationResult::FailedToInitialize);  // a second result is dropped without a word

  EXPECT_TRUE(keeper.Ready());
  EXPECT_EQ(keeper.State().Value(), InitializationResult::Initialized);
  // The inner waiter runs in the middle of the first one, so it comes ahead of the WhenInitialized
  // waiter that was registered earlier.
  EXPECT_EQ(heard, (std::vector<std::string>{"ready Initialized", "inner Initialized", "initialized"}));
  EXPECT_DOUBLE_EQ(durationWhenCalled, 0.5);
  // The log holds the start line and the completion line. The waiter saw only the first, hence the
  // 1 below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(linesWhenCalled, 1u) << "waiters run before the completion line";
  EXPECT_EQ(lines[0].second, "[KEEPER] Initializing...\n[" TESSAREL_APP_ID "]");
  EXPECT_EQ(lines[1].second,
            "[KEEPER] Initialization complete with result: Initialized. It took 0.5 seconds.\n[" TESSAREL_APP_ID "] ");

  keeper.Initialize();
  EXPECT_EQ(Messages().back(), "[KEEPER] Already initialized!");
  EXPECT_EQ(keeper.starts, 1);
}

TEST_F(ModuleTest, SecondStartWhileRunningIsRefused) {
  WriteConfig("KeeperConfig", "Enabled: true\n");
  Keeper::Instance().Initialize();
  // The first start is still open because pending has not been called, so this one is turned away
  // without entering OnInitialize again.
  Keeper::Instance().Initialize();
  EXPECT_EQ(Messages().back(), "[KEEPER] Already initializing!");
  EXPECT_EQ(Keeper::Instance().starts, 1);
}

// One way for a start to be refused: the asset to write, if there is one, and the error that must
// come out.
struct RefusedStart {
  const char* name;
  const char* config;  // null: no asset at all
  const char* error;
  // GoogleTest finds this by argument lookup and prints the name for a parameter in place of its
  // raw bytes.
  friend void PrintTo(const RefusedStart& start, std::ostream* out) { *out << start.name; }
};

class ModuleRefusalTest : public ModuleTest, public ::testing::WithParamInterface<RefusedStart> {};

// The refusal comes before OnInitialize, so WhenReady hears the failure while WhenInitialized
// stays silent. Just two lines are logged, the error and the completion; the "Initializing..."
// line of a normal start is missing.
TEST_P(ModuleRefusalTest, FailsWithItsErrorAndStaysFailed) {
  if (GetParam().config) WriteConfig("KeeperConfig", GetParam().config);
  auto& keeper = Keeper::Instance();
  std::vector<InitializationResult> heard;
  bool initialized = false;
  keeper.WhenReady([&](InitializationResult result) { heard.push_back(result); });
  keeper.WhenInitialized([&] { initialized = true; });

  keeper.Initialize();
  EXPECT_EQ(keeper.starts, 0);
  EXPECT_EQ(heard, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
  EXPECT_FALSE(initialized);
  EXPECT_FALSE(keeper.Ready());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(lines[0].first, LogSeverity::Error);
  EXPECT_EQ(messages[0], std::string("[KEEPER] ") + GetParam().error);
  EXPECT_EQ(messages[1], "[KEEPER] Initialization complete with result: FailedToInitialize. It took 0 seconds.");

  // A failed start counts as finished, so calling again does not retry it.
  keeper.Initialize();
  EXPECT_EQ(Messages().back(), "[KEEPER] Already initialized!");
}

INSTANTIATE_TEST_SUITE_P(Refusals, ModuleRefusalTest,
                         ::testing::Values(RefusedStart{"NoConfig", nullptr, "Config is not found!"},
                                           RefusedStart{"Disabled", "Enabled: false\n", "Keeper is not enabled!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, ConfigMissingAtFirstUseIsLookedForAgain) {
  // The null result must not be remembered, or the asset written next would not be found.
  EXPECT_EQ(Keeper::Config(), nullptr);
  WriteConfig("KeeperConfig", "Enabled: true\n");
  ASSERT_NE(Keeper::Config(), nullptr);
  // Compares addresses: the module and the loader share one loaded object, not two equal ones.
  EXPECT_EQ(Keeper::Config(), XwUtility::LoadConfig<KeeperConfig>());
}

TEST_F(ModuleTest, ConfigIsReadAgainFromANewFolder) {
  WriteConfig("KeeperConfig", "Enabled: true\nLogFlags: Error\n");
  ASSERT_NE(Keeper::Config(), nullptr);
  ASSERT_TRUE(Keeper::Config()->Enabled());
  // Another folder (as a tool or the next test in the process sets it): the asset the module held is gone with it.
  const auto other = std::filesystem::path(::testing::TempDir()) / "core-config-other-folder";
  std::filesystem::create_directories(other);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // folder is switched.
  std::ofstream(other / "KeeperConfig.yaml") << "Enabled: false\n";
  ConfigAssets::SetFolder(other);
  ASSERT_NE(Keeper::Config(), nullptr);
  EXPECT_FALSE(Keeper::Config()->Enabled());
  // The new file has no LogFlags key. Getting All, and not the earlier Error, shows that a fresh
  // object was loaded and nothing was carried over.
  EXPECT_EQ(Keeper::Config()->LogFlags(), LogFlags::All);
  EXPECT_EQ(Keeper::Config(), XwUtility::LoadConfig<KeeperConfig>());
  std::filesystem::remove_all(other);
}

TEST_F(ModuleTest, OfflineStartFailsAndStartsLateOnceTheNetworkReturns) {
  WriteConfig("KeeperConfig", "Enabled: true\nNeedsNetwork: true\n");
  SetNetwork(NetworkReachability::NotReachable);
  InternetConnectionManager::Inject();
  auto& keeper = Keeper::Instance();
  // Lets the late start finish within the frame that begins it, without the test having to call
  // pending.
  keeper.answerAtOnce = InitializationResult::Initialized;
  int before = 0, after = 0;
  std::vector<InitializationResult> ready;
  // WhenInitialized waits for success, so this waiter outlives the failed start and runs once
  // after the late one. WhenReady takes any result and is used up by the failure.
  keeper.WhenInitialized([&] { ++before; });
  keeper.WhenReady([&](InitializationResult result) { ready.push_back(result); });

  keeper.Initialize();
  EXPECT_EQ(keeper.starts, 0);
  EXPECT_EQ(ready, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
  EXPECT_EQ(Messages("[KEEPER]")[0], "[KEEPER] App is offline, will initialize again after being online.");
  keeper.WhenInitialized([&] { ++after; });
  // The failure is already set, so this waiter hears it at once and makes the second entry in
  // ready.
  keeper.WhenReady([&](InitializationResult result) { ready.push_back(result); });
  EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize,
                                                      InitializationResult::FailedToInitialize}));

  // Still unreachable at the next polls: nothing happens.
  Frames(25);
  EXPECT_EQ(keeper.starts, 0);
  EXPECT_FALSE(keeper.LateInitialized());

  SetNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
  // Enough frames for the manager to poll again and notice the change, which is what sets off the
  // late start.
  Frames(21);
  EXPECT_EQ(keeper.starts, 1);
  EXPECT_TRUE(keeper.LateInitialized());
  EXPECT_TRUE(keeper.Ready());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ready.size(), 2u) << "waiters that heard the failure are gone";
  EXPECT_EQ(LinesWith("LateInitializing...").size(), 1u);
  EXPECT_EQ(Messages("[KEEPER]").back(),
            "[KEEPER] LateInitialization complete with result: Initialized. It took 0 seconds.");

  // Losing and regaining the network later starts nothing again.
  SetNetwork(NetworkReachability::NotReachable);
  Frames(21);
  SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
  Frames(21);
  EXPECT_EQ(keeper.starts, 1);
}

TEST_F(ModuleTest, LoggerTakesTheConfiguredLevelsWhenMade) {
  WriteConfig("KeeperConfig", "Enabled: true\nLogFlags: Error\n");
  auto& keeper = Keeper::Instance();
  keeper.answerAtOnce = InitializationResult::Initialized;
  keeper.Initialize();
  EXPECT_TRUE(keeper.Ready());
  EXPECT_TRUE(lines.empty()) << "Info lines are dropped with Error only";
  // The logger copied its levels when it was made, so changing the config now does not let the
  // Info line below through.
  Keeper::Config()->SetLogFlags(LogFlags::All);
  keeper.logger().Info("still silent");
  keeper.Initialize();
  // This line passes a logger limited to Error, so the refusal of a repeated start is logged at
  // that level.
  EXPECT_EQ(Messages(), std::vector<std::string>{"[KEEPER] Already initialized!"});
}

TEST_F(ModuleTest, LoadHookStartsTheDebugPageAndAutoInitializes) {
  WriteConfig("KeeperConfig", "Enabled: true\nAutoInitialize: true\n");
  // Has to be set before the hook, because the automatic start happens inside it and Ready is
  // checked straight after.
  Keeper::Instance().answerAtOnce = InitializationResult::Initialized;
  Keeper::LoadHook();
  EXPECT_EQ(KeeperDebugger::Instance().starts, 1);
  EXPECT_TRUE(Keeper::Instance().Ready());
  EXPECT_EQ(Messages()[0], "[KEEPER] Auto Initializing");
}

TEST_F(ModuleTest, LoadHookWithoutConfigStartsNothing) {
  Keeper::LoadHook();
  // The debug page starts even without an asset. The module does not, and no error is logged,
  // unlike an explicit Initialize without a config.
  EXPECT_EQ(KeeperDebugger::Instance().starts, 1);
  EXPECT_EQ(Keeper::Instance().starts, 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ModuleTest, ServiceRegistersAndReportsItsStatus) {
  WriteConfig("KeeperConfig", "Enabled: true\n");
  Backend::LoadHook();
  auto& backend = Backend::Instance();
  EXPECT_EQ(backend.registrations, 1);
  std::vector<std::string> order;
  // The second argument labels the callback in the log. A warning tells that it has to wait, and
  // another line follows when it runs.
  backend.WhenInitialized([&] { order.push_back("send"); }, "Send");
  EXPECT_EQ(Messages().back(), "[BACKEND] Send will be invoked after successful initialization");
  EXPECT_EQ(lines.back().first, LogSeverity::Warning);

  backend.Initialize();
  Frames(3, 0.25);
  backend.pending(InitializationResult::Initialized);
  EXPECT_EQ(order, std::vector<std::string>{"send"});
  const auto messages = Messages();
  // In order: the waiting warning, the start line, the callback's own line and the status. The
  // callback is therefore served before the status is reported, and 3 frames of 0.25 seconds give
  // its 0.75.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[1], "[BACKEND] Initializing...");
  EXPECT_EQ(messages[2], "[BACKEND] Send invoked after successful initialization");
  EXPECT_EQ(messages[3], "[BACKEND] Status: Initialized. It took 0.75 seconds.");
  EXPECT_DOUBLE_EQ(backend.Duration(), 0.75);

  backend.WhenInitialized([&] { order.push_back("again"); }, "Again");
  EXPECT_EQ(order, (std::vector<std::string>{"send", "again"}));
  EXPECT_EQ(Messages().size(), 4u) << "no line when it runs at once";
}

TEST_F(ModuleTest, BridgeNeedsTheNetworkAndKeepsNoTimes) {
  SetNetwork(NetworkReachability::NotReachable);
  InternetConnectionManager::Inject();
  auto& bridge = Starter::Instance();
  bridge.Initialize();
  EXPECT_EQ(Messages("[STARTER]")[0], "[STARTER] App is offline, will initialize again after being online.");
  // Unlike a module's completion line, this one ends without a duration.
  EXPECT_EQ(Messages("[STARTER]")[1], "[STARTER] Initialization complete with result: FailedToInitialize");

  SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
  Frames(21);
  // A filled setter shows that the late start reached OnInitialize. It is asserted because the
  // test calls it two lines further on.
  ASSERT_TRUE(bridge.pending);
  EXPECT_EQ(Messages("[STARTER]").back(), "[STARTER] LateInitializing...");
  bridge.pending(InitializationResult::Initialized);
  EXPECT_EQ(Messages("[STARTER]").back(), "[STARTER] LateInitialization complete with result: Initialized");
  EXPECT_TRUE(bridge.Ready());
}

TEST_F(ModuleTest, EmptyCallbacksAreAllowed) {
  WriteConfig("KeeperConfig", "Enabled: true\n");
  auto& keeper = Keeper::Instance();
  keeper.WhenReady(nullptr);
  keeper.WhenInitialized(nullptr);
  keeper.answerAtOnce = InitializationResult::Initialized;
  keeper.Initialize();
  // The result is set by now, so a callback given here would run at once. The two above test the
  // other path, where it is stored for later.
  keeper.WhenReady(nullptr);
  EXPECT_TRUE(keeper.Ready());
}

}  // namespace
}  // namespace tessarel
