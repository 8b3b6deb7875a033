#include <gtest/gtest.h>

#include <map>

#include "app/startup/app_manager.h"
#include "app/startup/game_initialize_manager.h"
#include "app/startup/start_up_steps.h"
#include "core/player/player_data.h"
#include "core/player/player_data_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "device/device_fixture.h"
#include "engine/scene/scene.h"
#include "fixtures_folder.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_hooks.h"
#include "sdk/later.h"
#include "sdk/settings.h"
#include "services/stand_ins.h"

namespace tessarel::testing {
namespace {

/// Every chain step over a stand-in that the test completes by hand.
class BootstrapChainTest : public DeviceTest {
 protected:
  BootstrapChainTest() {
    TemplateLibrary::SetInstance(&scenes);
    for (int n = 0; n <= 15; ++n) {
      const auto type = static_cast<ModuleType>(n);
      // A step is entered as three functions: one that starts it, one that takes a callback for
      // its result, and one that gives its progress, fixed here at 0.5.
      StartUpSteps::Enter(type, {[this, type] { ++started[type]; },
                                 [this, type](std::function<void(InitializationResult)> callback) {
                                   waiting[type].push_back(std::move(callback));
                                 },
                                 [] { return 0.5; }});
    }
  }
  // Runs before `scenes` is destroyed, so the global library pointer does not outlive the member
  // it points to.
  ~BootstrapChainTest() override { TemplateLibrary::SetInstance(nullptr); }

  // Call it before Boot. `custom` is pasted in as a YAML list, so "[]" means no custom processes.
  void Configure(const std::string& custom, bool garvikEssential = true) {
    WriteConfig("GameConfig", "_logFlags: All\nCustomProcesses: " + custom +
                                  "\nIsGarvikInitializationEssential: " + (garvikEssential ? "true" : "false") + "\n");
  }

  GameInitializeManager& Boot() {
    Node& root = scene.CreateRoot("Bootstrap");
    auto& start = root.Add<GameInitializeManager>();
    // The listeners are added before the first frame runs, so no early progress value or finish is
    // missed.
    start.InitializationProgressChanged.Add([this](float p) { progress.push_back(p); });
    start.InitializationFinished.Add([this] { ++finishes; });
    Frames(4);  // the 0.25 s wait, then the first look at the scene load
    return start;
  }

  /// Answers every waiter of `type` (started or not) with `result`.
  void Report(ModuleType type, InitializationResult result = InitializationResult::Initialized) {
    // The list is moved out before a callback runs, because an answer can lead the chain to wait
    // on the same module again. Such a new waiter lands in the emptied list and stays there for
    // the next report, instead of growing the vector being looped over.
    auto callbacks = std::move(waiting[type]);
    waiting[type].clear();
    for (auto& callback : callbacks) callback(result);
  }

  /// Answers steps in chain order until nothing waits, failing those in `failing`.
  void ReportAll(const std::vector<ModuleType>& failing = {}) {
    for (bool any = true; any;) {
      any = false;
      // The map is sorted by ModuleType, so the lowest waiting number is answered first. One
      // answer can release further steps, so the scan starts again from the front after each
      // report and ends when a full pass finds no waiter.
      for (auto& [type, callbacks] : waiting) {
        if (callbacks.empty()) continue;
        const bool fails = std::find(failing.begin(), failing.end(), type) != failing.end();
        Report(type, fails ? InitializationResult::FailedToInitialize : InitializationResult::Initialized);
        any = true;
        break;
      }
    }
  }

  TemplateLibrary scenes{tessarel::testing::FixturesFolder() + "/start-up"};
  std::map<ModuleType, int> started;
  std::map<ModuleType, std::vector<std::function<void(InitializationResult)>>> waiting;
  std::vector<float> progress;
  int finishes = 0;
};

TEST_F(BootstrapChainTest, TheChainFinishesOnceEveryStepHasReported) {
  Configure("[]");
  auto& start = Boot();
  // 13 steps without custom processes; the two names in the next test make it 15.
  EXPECT_EQ(start.TotalSteps(), 13);
  EXPECT_EQ(started[ModuleType::PlayerDataManager], 1);
  EXPECT_EQ(started[ModuleType::Sorvane], 0) << "each step waits for the one before";
  ReportAll();
  EXPECT_TRUE(start.AwaitedSteps().empty());
  EXPECT_EQ(finishes, 0) << "the finish waits for the next poll of the scene load";
  Frames(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(start.GameInitializationData().Result, "Initialized");
  EXPECT_TRUE(start.IsReady());
  EXPECT_NE(scene.Find("Canvas"), nullptr) << "the main scene is shown";
  Frames(5);
  EXPECT_EQ(finishes, 1);
  // Merkan starts only after the inventory has been waited on a second time.
  EXPECT_EQ(started[ModuleType::Merkan], 1);
  ASSERT_FALSE(progress.empty());
  // (0.9 + 12) / 13 is about 0.992: the last value reported stays just below 1.
  EXPECT_FLOAT_EQ(progress.back(), (0.9f + 12) / 13);
}

TEST_F(BootstrapChainTest, FailuresAreRecordedInTheOrderTheyReport) {
  Configure("[ProfileManager, Subscription]");
  auto& start = Boot();
  EXPECT_EQ(start.TotalSteps(), 15);
  ReportAll({ModuleType::Quillon});
  start.OnCustomProcessInitializationCompleted("Subscription", InitializationResult::FailedToInitialize, 0);
  // A later success does not take back the failure recorded by the line above.
  start.OnCustomProcessInitializationCompleted("Subscription", InitializationResult::Initialized, 0);
  start.OnCustomProcessInitializationCompleted("Unlisted", InitializationResult::FailedToInitialize, 0);
  Frames(2);
  EXPECT_EQ(finishes, 0) << "the profile has not reported";
  // A failed process counts as reported, so Subscription has left the list and only the profile is
  // still open.
  EXPECT_EQ(start.AwaitedSteps(), std::vector<std::string>{"ProfileManager"});
  start.OnCustomProcessInitializationCompleted("ProfileManager", InitializationResult::Initialized, 1);
  Frames(2);
  EXPECT_EQ(finishes, 1);
  // 3 is Quillon, C1 is Subscription at index 1 of the custom list, and C-1 is the name that is
  // not in the list. ProfileManager succeeded and adds nothing.
  EXPECT_EQ(start.GameInitializationData().Result, "3|C1|C-1|");
  EXPECT_EQ(LinesWith("Custom Process Status:\nProfileManager-Waiting\nSubscription-Waiting").size(), 1u);
}

TEST_F(BootstrapChainTest, ANonEssentialAdModuleIsNotAwaitedButItsFailureIsRecorded) {
  Configure("[]", false);
  auto& start = Boot();
  ReportAll({ModuleType::Garvik});
  Frames(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(start.GameInitializationData().Result, "4|");
}

TEST_F(BootstrapChainTest, AMissingModuleFailsItsStepAndTheChainGoesOn) {
  Configure("[]");
  // Has to come after the fixture's constructor, which enters the modules, and before Boot, which
  // runs the chain.
  for (ModuleType type : {ModuleType::Strixel, ModuleType::Tavik}) StartUpSteps::Remove(type);
  auto& start = Boot();
  ReportAll();
  Frames(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(start.GameInitializationData().Result, "10|7|");
}

/// The bootstrap with tester device "tester-1" configured, on a device whose advertising id is `id`.
class TesterDeviceTest : public BootstrapChainTest {
 protected:
  void BootOn(const std::string& id) {
    // These settings are static and outlive a single test, so leftovers are cleared first and the
    // id is set after the reset.
    sdk::Settings::Reset();
    sdk::Later::Clear();
    sdk::Settings::SetAnswer("device", "advertisingId", id);
    WriteConfig("GameConfig",
                "_logFlags: All\nCustomProcesses: []\nOpenDebugMenuOnTestDevices: true\n"
                "TestDeviceIds: [tester-1]\n");
    // Also static: a true left by the listed-id test would make the unlisted one fail.
    GameInitializeManager::IsAdTestUser = false;
    scene.CreateRoot("Stand-ins").Add<StandInPump>();
    MainThreadDispatcher::Instance();
    Boot();
    ReportAll();
    Frames(3);
  }
};

TEST_F(TesterDeviceTest, AListedAdvertisingIdMakesATestUser) {
  BootOn("tester-1");
  EXPECT_TRUE(GameInitializeManager::IsAdTestUser);
  EXPECT_EQ(LinesWith("Ad Id is in the testers list. Opening mediation debug panel.").size(), 1u);
}

TEST_F(TesterDeviceTest, AnUnlistedAdvertisingIdDoesNot) {
  BootOn("someone-else");
  EXPECT_FALSE(GameInitializeManager::IsAdTestUser);
  EXPECT_EQ(LinesWith("Ad Id isn't in the testers list.").size(), 1u);
}

// ---- app manager ----

class AppVersionTest : public DeviceTest {
 protected:
  AppVersionTest() {
    WriteConfig("GameConfig", "_logFlags: All\n");
    PlayerDataManager::Instance().Initialize();
  }
  AppManager& App() { return scene.CreateRoot("App").Add<AppManager>(); }
};

TEST_F(AppVersionTest, TheVersionFactsChangeOnlyWithTheVersion) {
  struct Case {
    const char* stored;
    const char* previous;
    bool firstSession;
    bool wasUpdated;
    bool updated;
    const char* old;
    bool firstInstall;
  };
  // Four starts of version 2.4.0: one with nothing stored, one updating from 2.0.9, and two where
  // 2.4.0 is already stored. In the last two, the previous version 2.2.0 and the updated flag stay
  // as they were.
  for (const Case& c :
       {Case{"", "", true, false, false, "", true}, Case{"2.0.9", "", false, false, true, "2.0.9", false},
        Case{"2.4.0", "2.2.0", false, true, true, "2.2.0", false},
        Case{"2.4.0", "2.2.0", false, false, false, "2.2.0", false}}) {
    AppManager::SetCurrentVersion(c.stored);
    AppManager::SetPreviousVersion(c.previous);
    AppManager::SetIsUpdated(c.wasUpdated);
    PlayerData::SetFirstSession(c.firstSession);
    std::string old;
    scene.CreateRoot("App").Add<AppManager>().CheckVersioning(old);
    EXPECT_EQ(old, c.old) << c.stored;
    EXPECT_EQ(AppManager::IsUpdated(), c.updated) << c.stored;
    EXPECT_EQ(AppManager::CurrentVersion(), "2.4.0");
    // On a version change the stored version becomes the previous one, as 2.0.9 does; otherwise
    // the previous one is kept. The std::string makes this compare the text and not two pointers.
    EXPECT_EQ(AppManager::PreviousVersion(), std::string(c.stored == std::string("2.4.0") ? c.previous : c.stored));
  }
  // Still true after three starts that were not first sessions, so a later version check does not
  // clear it.
  EXPECT_TRUE(AppManager::IsFirstInstall());
}

TEST_F(AppVersionTest, EachStartCountsOneSession) {
  AppManager::SetSessionCounter(4);
  App();
  Frames(1);
  EXPECT_EQ(AppManager::SessionCounter(), 5);
}

TEST_F(AppVersionTest, AnInventoryThatFailsStillEndsTheProfileStep) {
  std::vector<std::pair<std::string, InitializationResult>> reports;
  // Takes the place of the receiver of custom process results and records what the profile step
  // reports.
  ProfileHooks::Get().customProcessCompleted = [&](const std::string& name, InitializationResult result, double) {
    reports.emplace_back(name, result);
  };
  App();
  Frames(1);
  // The app manager has already run a frame, so the failure reaches it while it is running and has
  // to come out as one report.
  Pellory::Instance().Initialize();  // no configuration: it fails
  Frames(2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "ProfileManager");
  EXPECT_EQ(reports[0].second, InitializationResult::FailedToInitialize);
}

}  // namespace
}  // namespace tessarel::testing
