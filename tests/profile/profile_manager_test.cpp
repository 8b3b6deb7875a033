// The profile's start-up and saving, each run of the game a child process over a data folder kept on disk, so that
// single instances start fresh on every run and a kill is a real one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "core/config/config_assets.h"
#include "core/log_capture.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/services/global_events_manager.h"
#include "core/services/internet_connection_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/write_faults.h"
#include "fixtures_folder.h"
#include "profile/files/file_utilities.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_hooks.h"
#include "profile/profile_manager.h"
#include "sdk/cloud_services.h"
#include "sdk/local/local_cloud.h"

namespace tessarel {
namespace {

namespace fs = std::filesystem;

/// One run of the game in a child process: the inventory and the profile start as the app starts them.
struct GameRun {
  Scene scene;
  Lifecycle lifecycle;
  // Empty until the constructor's body fills it, after the clock is reset and the runtime
  // attached.
  std::optional<Preferences> preferences;
  testing::LogCapture log;
  // Holds the latest result reported by a custom process, whatever its name; empty means that none
  // has reported yet.
  std::optional<InitializationResult> bootstrapHeard;

  // Connects process-wide services to this object's members. The hook captures `this`, so the
  // object has to stay in place while a process can still report, and a second GameRun in the same
  // process would take the hook over.
  GameRun(const fs::path& folder, const fs::path& config) {
    Clock().Reset();
    ConfigAssets::SetFolder(config);
    GameRuntime::Attach(scene, lifecycle);
    preferences.emplace(folder);
    AppInfo app;
    // The same id in every run, so that a later child finds the cloud document an earlier one made
    // under it.
    app.deviceId = "0123456789abcdef0123456789abcdef";
    AppStorage::Attach(*preferences, folder, app);
    ProfileHooks::Get().customProcessCompleted = [this](const std::string&, InitializationResult r, double) {
      bootstrapHeard = r;
    };
  }
  ProfileManager& Profile() { return *ProfileManager::Instance(); }
  // The profile can finish inside its own Initialize, as it does offline, so the waiting for its
  // result is started before that call. The inventory comes first because the tests expect the
  // profile's goods to be in it as soon as the profile is ready.
  void Start() {
    Pellory::Instance().Initialize();
    ProfileHooks::Get().StartWaitingForCustomProcesses();
    Profile().Initialize();
  }
  // At the default step ten frames make one second of game time, so tests express time limits as
  // frame counts: 75 frames are 7.5 s.
  void Frames(int count, double dt = 0.1) {
    for (int i = 0; i < count; ++i) {
      scene.Update(dt);
      scene.EndFrame();
    }
  }
  // Gives up quietly after 200 frames, or 20 s of game time, which is well past the profile's 7 s
  // limit. A test that needs readiness has to notice its absence through its own checks.
  void WaitUntilReady() {
    for (int i = 0; i < 200 && !Profile().IsReady(); ++i) Frames(1);
  }
};

class ProfileManagerTest : public ::testing::Test {
 protected:
  // The folder is named after the test and emptied first, so files left by an earlier run of the
  // same test cannot leak into this one. Within a test it is kept from child to child, which is
  // what makes a restart possible.
  ProfileManagerTest() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = fs::path(::testing::TempDir()) / ("profile-" + name);
    fs::remove_all(root);
    folder = root / "data";
    config = root / "config";
    fs::create_directories(folder);
    fs::create_directories(config);
    // The catalogue is taken from the project's content folder instead of being written here, so
    // the tests depend on the items it defines, such as it-zennetpoint and it-hint.
    fs::copy_file(fs::path(tessarel::testing::FixturesFolder()) / "../../content/config/PelloryConfig.yaml",
                  config / "PelloryConfig.yaml");
  }

  /// Runs `body` in a child; its return value (0 = all held) is the exit status. A failing check names its line.
  int InChild(const std::function<int(GameRun&)>& body) {
    // The child works on its own copy of memory: variables changed in `body` stay unchanged in the
    // parent, and a gtest expectation failing there would not be counted here. Results come back
    // through the exit status and through files in the data folder.
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 100;
      {
        // The inner block destroys the run before the process ends, because _Exit would not do it.
        GameRun run(folder, config);
        code = body(run);
      }
      // Skips the exit handlers and static destructors the child inherited from the test runner,
      // which belong to the parent's run.
      std::_Exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Signals are returned as negative numbers, so a kill cannot be confused with an exit status,
    // which lies between 0 and 255. A SIGKILL gives -9 on Linux.
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WEXITSTATUS(status);
  }

  // Replaces any earlier settings. The temporary stream is closed at the end of the statement, so
  // the file is complete before a child is forked.
  void WriteSdk(const std::string& yaml) { std::ofstream(folder / "sdk.yaml") << yaml; }

  fs::path root, folder, config;
};

#define CHECK(condition) \
  if (!(condition)) return __LINE__ % 250 + 1

TEST_F(ProfileManagerTest, FreshInstallOfflineSavesANewProfileAFrameLater) {
  EXPECT_EQ(InChild([](GameRun& run) {
              // Must be set before Start, which decides by it whether there is a cloud to wait
              // for. Offline there is none, and the profile is ready with no frame run.
              InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
              run.Start();
              CHECK(run.Profile().IsReady());
              CHECK(run.bootstrapHeard == InitializationResult::Initialized);
              CHECK(Pellory::GetOwnedQuantity("it-zennetpoint") == 50);
              // Ready does not mean saved: a new profile reaches the preferences in the frame that
              // follows, so the key is still missing at this point.
              CHECK(!run.preferences->Has(ProfileManager::PlayerPrefSavedUser));
              run.Frames(1);
              CHECK(run.preferences->Has(ProfileManager::PlayerPrefSavedUser));
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, ProgressAndGoodsSurviveARestart) {
  // The cloud answers that it has no document, so whatever the second run shows can only have come
  // from the disk.
  WriteSdk("cloud: {documentGet: absent}\n");
  ASSERT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              run.Profile().AddCoin(25);
              run.Profile().AddHint(2);
              run.Profile().SaveLevelProgress(1, 212, true);
              run.Profile().Set("OpenedLevel", 2);
              run.Frames(2);
              return 0;
            }),
            0);
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              // The 50 a new profile starts with, plus the 25 added in the first run.
              CHECK(run.Profile().CurrentUser()->Coin == 75);
              CHECK(Pellory::GetOwnedQuantity("it-hint") == 2);
              CHECK(run.Profile().CurrentUser()->OpenedLevel == 2);
              CHECK(run.Profile().CurrentUser()->PassedLevels->size() == 1);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, AKillLosesAtMostTheLastFramesChange) {
  WriteSdk("cloud: {documentGet: absent}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              // Gets the new profile's own first save out of the way, so that the frames below
              // deal with the coins alone.
              run.Frames(1);
              run.Profile().AddCoin(10);
              run.Frames(1);             // written and flushed
              run.Profile().AddCoin(5);  // not yet written
              // SIGKILL cannot be caught, so no destructor or handler gets a chance to write the
              // last 5 coins.
              std::raise(SIGKILL);
              return 1;
            }),
            -SIGKILL);
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              // 50 at the start plus the 10 that had a frame to be written; the 5 added after it
              // are gone.
              CHECK(run.Profile().CurrentUser()->Coin == 60);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, PendingChangesAreWrittenOnTheSaveEvent) {
  WriteSdk("cloud: {documentGet: absent}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              run.Frames(1);
              run.Profile().AddCoin(1);
              // Writes at once, with no frame in between; the kill on the next line would
              // otherwise lose the coin.
              GlobalEventsManager::Save().Raise();  // as on quit or pause
              std::raise(SIGKILL);
              return 1;
            }),
            -SIGKILL);
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              // The stored copy is loaded during Start, so the 50 + 1 coins can be read without
              // waiting for the cloud.
              CHECK(run.Profile().CurrentUser()->Coin == 51);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, LegacyFilesAreImportedOnceAndRemovedOnlyAfterTheProfileIsSaved) {
  // This child does not start the profile. It only leaves the two old files behind, using the
  // storage its GameRun has attached.
  ASSERT_EQ(InChild([](GameRun&) {
              FileUtilities::SerializeObjectToFile(
                  R"({"UserId":"legacy-1","Coin":321,"Hint":4,"Skip":1,"LevelIndex":7,"OpenedLevel":8,)"
                  R"("PassedLevels":[{"LN":1,"LQ":5}],"SkippedLevels":[],"DailyLevels":[]})",
                  ProfileManager::LocalFileUserProfile);
              FileUtilities::SerializeObjectToFile(R"({"OpenedMovieTriviaLevel":3})",
                                                   ProfileManager::LocalFileBonusProfile);
              return 0;
            }),
            0);
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              CHECK(run.Profile().IsReady());
              CHECK(run.Profile().CurrentUser()->Coin == 321);
              // The id in the old file takes the place of the one made from the device.
              CHECK(run.Profile().UniqueId() == "legacy-1");
              CHECK(run.Profile().GetBonusProgress("Movie") == 3);
              // Unlike a fresh profile, an imported one is already saved when Start returns. The
              // old files may go only after that: removed any earlier, a kill in between would
              // leave the player with neither copy.
              CHECK(run.preferences->Has(ProfileManager::PlayerPrefSavedUser));
              CHECK(!FileUtilities::IsFileExist(ProfileManager::LocalFileUserProfile, false));
              CHECK(!FileUtilities::IsFileExist(ProfileManager::LocalFileBonusProfile, false));
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, BrokenLegacyFilesAreKeptAndTheLocalCopyIsUsed) {
  EXPECT_EQ(InChild([](GameRun& run) {
              FileUtilities::SerializeObjectToFile("{not json", ProfileManager::LocalFileUserProfile);
              run.Start();
              CHECK(run.Profile().CurrentUser()->Coin == 50);
              // A file that cannot be parsed may be the only record of the player's progress, so
              // it stays on disk while the game goes on with a new profile of 50 coins.
              CHECK(FileUtilities::IsFileExist(ProfileManager::LocalFileUserProfile, false));
              return 0;
            }),
            0);
}

// The cloud holds a copy with more coins and progress made on another device.
int SeedCloud(GameRun& run, std::int32_t coins) {
  // Start has not run yet, so the cloud has to be installed here before its documents can be used.
  sdk::LocalCloud::Install(AppStorage::persistentFolder());
  UserModel remote(AppStorage::app().deviceId);
  remote.Coin = coins;
  remote.OpenedLevel = 6;
  remote.LevelIndex = 6;
  sdk::CloudServices::Documents().Set("Users", remote.UserId, {{"User", remote.ToJson()}});
  // Gives the write a frame to land before the caller starts the profile, which will look for this
  // document.
  run.Frames(1);
  return 0;
}

TEST_F(ProfileManagerTest, ACloudCopyInTimeIsMergedBeforeReady) {
  EXPECT_EQ(InChild([](GameRun& run) {
              SeedCloud(run, 400);
              run.Start();
              run.WaitUntilReady();
              CHECK(run.bootstrapHeard == InitializationResult::Initialized);
              // The merge takes the cloud's 400 over the local 50 instead of adding them up to
              // 450, and the inventory is brought to the same number.
              CHECK(run.Profile().CurrentUser()->Coin == 400);
              CHECK(Pellory::GetOwnedQuantity("it-zennetpoint") == 400);
              CHECK(run.Profile().CurrentUser()->OpenedLevel == 6);
              CHECK(run.Profile().IsNewCloudCacheImported());
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, ALateCloudCopyWaitsForTheMapAndIsNotOverwrittenBeforeItIsApplied) {
  // The answer takes 10 s against a limit of 7 s. After 75 frames the limit has passed and the
  // answer is still out; 40 frames more bring the time to 11.5 s, and the copy has arrived.
  WriteSdk("cloud: {documentGet: {answer: success, delay: 10}}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              SeedCloud(run, 400);
              UserModelPtr pending;
              ProfileHooks::Get().gameManagerIsReady = [] { return true; };
              // Stands in for the map: the merged profile is handed over and merely kept, until
              // the test applies it with SetImportedUser.
              ProfileHooks::Get().onUserImportFromCloud = [&](UserModelPtr merged) { pending = std::move(merged); };
              run.Start();
              run.Frames(75);  // past the 7 s limit
              CHECK(run.Profile().IsReady());
              CHECK(run.bootstrapHeard == InitializationResult::FailedToInitialize);
              CHECK(run.Profile().CurrentUser()->Coin == 50);
              run.Frames(40);
              CHECK(pending != nullptr);
              // Arriving is not enough. Until the copy is applied, the local profile lacks the
              // cloud's progress, and exporting it would overwrite that progress.
              CHECK(!run.Profile().IsNewCloudCacheImported());
              CHECK(!run.Profile().IsImportPhaseCompleted());  // a focus loss now exports nothing
              run.Profile().SetImportedUser(pending);
              CHECK(run.Profile().IsNewCloudCacheImported());
              CHECK(run.Profile().CurrentUser()->Coin == 400);
              CHECK(Pellory::GetOwnedQuantity("it-zennetpoint") == 400);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, GoodsChangedBeforeALateCloudCopyIsAppliedAreAddedToIt) {
  WriteSdk("cloud: {documentGet: {answer: success, delay: 10}}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              SeedCloud(run, 400);
              UserModelPtr pending;
              ProfileHooks::Get().gameManagerIsReady = [] { return true; };
              ProfileHooks::Get().onUserImportFromCloud = [&](UserModelPtr merged) { pending = std::move(merged); };
              run.Start();
              run.Frames(75);
              CHECK(run.Profile().IsReady() && run.Profile().CurrentUser()->Coin == 50);
              // This and the later changes must count on top of the cloud's copy. The player now
              // goes from 50 to 620 coins; simply taking the larger of 620 and the cloud's 400
              // would swallow the cloud's share.
              Pellory::AddItem("it-zennetpoint", 500);  // a purchase before the copy arrives
              run.Frames(40);
              CHECK(pending != nullptr);
              Pellory::AddItem("it-zennetpoint", 100);  // and one after, before the map applies it
              CHECK(run.Profile().TryConsumeCoin(30));
              run.Profile().AddHint(2);
              run.Profile().SetImportedUser(pending);
              // The copy's 400 against the 50 loaded, then the 570 gained since.
              CHECK(run.Profile().CurrentUser()->Coin == 970);
              CHECK(Pellory::GetOwnedQuantity("it-zennetpoint") == 970);
              CHECK(run.Profile().CurrentUser()->Hint == 2);
              CHECK(run.Profile().CurrentUser()->OpenedLevel == 6);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, ABrokenCloudCopyIsAFailedReadAndNothingIsExported) {
  EXPECT_EQ(InChild([](GameRun& run) {
              sdk::LocalCloud::Install(AppStorage::persistentFolder());
              // The document exists but its text is no valid profile, which differs from having no
              // document: here there is something that an export could destroy.
              sdk::CloudServices::Documents().Set("Users", AppStorage::app().deviceId, {{"User", "{broken"}});
              run.Frames(1);
              run.Start();
              run.WaitUntilReady();
              // An unreadable copy ends the wait like an answered read, whereas running into the
              // time limit reports FailedToInitialize.
              CHECK(run.bootstrapHeard == InitializationResult::Initialized);
              CHECK(!run.Profile().IsNewCloudCacheImported());
              CHECK(run.Profile().CurrentUser()->Coin == 50);
              run.Profile().AddCoin(5);
              // A changed profile and a loss of focus are what normally cause an export, so the
              // stored text staying as it was shows that the export is held back.
              run.lifecycle.ReportFocus(false);
              run.Frames(10);
              const auto doc = sdk::CloudServices::Documents().Get("Users", AppStorage::app().deviceId);
              // The read is answered over the following frames; its result may be used only after
              // them.
              run.Frames(10);
              CHECK(sdk::DocumentValueText(doc.Result().fields.at("User")) == "{broken");
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, AProfileIdThatIsNoSingleNameNeverReachesTheCloud) {
  // As part of a document path, an id with a separator or dots would point somewhere other than
  // the player's own document: "../Admins/root" would climb out of "Users".
  for (const char* id : {"../Admins/root", "a/b", "..", ""}) {
    ASSERT_EQ(InChild([id](GameRun& run) {
                UserModel stored{std::string(id)};
                // Written before Start, so the profile loads it as its own stored copy and takes
                // over the id.
                run.preferences->SetText(ProfileManager::PlayerPrefSavedUser, stored.ToJson());
                run.Start();
                run.WaitUntilReady();
                // A bad id keeps the player away from the cloud but not out of the game.
                CHECK(run.bootstrapHeard == InitializationResult::Initialized);
                CHECK(run.Profile().RemoteProfile() == nullptr);
                CHECK(run.log.Contains("cannot name a cloud document"));
                // The old realtime copies are not looked up under such a path either.
                bool heard = false, completed = true;
                run.scene.routines().Start(
                    run.Profile().LoadUserWithFirebaseDatabase(id, [&](const UserModelPtr& user, bool, bool done) {
                      heard = user == nullptr;
                      completed = done;
                    }));
                CHECK(heard && !completed);
                return 0;
              }),
              0)
        << id;
  }
}

TEST_F(ProfileManagerTest, RealtimeLoadsAreNotCompletedOfflineOrAfterADatabaseError) {
  WriteSdk("cloud: {realtimeListen: fault}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              sdk::LocalCloud::Install(AppStorage::persistentFolder());
              run.Start();
              run.WaitUntilReady();
              // Stays empty until the callback comes. An empty optional does not equal false, so
              // the check below tells "reported as not completed" from "not reported at all".
              std::optional<bool> completed;
              auto heard = [&](const UserModelPtr&, bool, bool done) { completed = done; };
              run.scene.routines().Start(run.Profile().LoadUserWithFirebaseDatabase("player-1", heard));
              // `!completed` asks whether the callback has come, not what it said. The loop allows
              // two seconds of game time.
              for (int i = 0; i < 20 && !completed; ++i) run.Frames(1);
              CHECK(completed == false);  // the error ended the wait
              return 0;
            }),
            0);
  EXPECT_EQ(InChild([](GameRun& run) {
              InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
              run.Start();
              std::optional<bool> completed;
              // Offline the answer comes while the routine is being started, so no frame is
              // needed.
              run.scene.routines().Start(run.Profile().LoadUserWithFirebaseDatabase(
                  "player-1", [&](const UserModelPtr&, bool, bool done) { completed = done; }));
              CHECK(completed == false);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, ASilentSignInEndsAtTheTimeLimit) {
  WriteSdk("cloud: {signIn: never}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              // 6.9 s of game time, just short of the 7 s limit; the three frames below take it to
              // 7.2 s. Staying a little off the limit on both sides keeps the rounding of summed
              // 0.1 steps from deciding the result.
              run.Frames(69);
              CHECK(!run.Profile().IsReady());
              run.Frames(3);
              CHECK(run.Profile().IsReady());
              CHECK(run.bootstrapHeard == InitializationResult::FailedToInitialize);
              CHECK(run.Profile().CurrentUser()->Coin == 50);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, AWipedDeviceGetsItsProgressBackFromTheCloud) {
  // First device: no cloud copy yet; the first focus loss after a change creates it.
  ASSERT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              // Learning that the cloud has no document counts as an import: nothing there can be
              // overwritten, so the profile may be exported.
              CHECK(run.Profile().IsNewCloudCacheImported());
              run.Profile().AddCoin(200);
              run.Profile().Set("OpenedLevel", 9);
              run.Frames(1);
              run.lifecycle.ReportFocus(false);
              // The push first finds no document and then makes one, which takes several frames.
              run.Frames(20);
              return 0;
            }),
            0);
  // The device is wiped; only the cloud (and the device id) survive.
  const fs::path cloud = root / "cloud.db";
  fs::copy_file(folder / "cloud.db", cloud);
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(cloud, folder / "cloud.db");
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              run.WaitUntilReady();
              // 50 + 200 from the first device. A new profile would show 50, so these can only
              // come from the cloud.
              CHECK(run.Profile().CurrentUser()->Coin == 250);
              CHECK(run.Profile().CurrentUser()->OpenedLevel == 9);
              return 0;
            }),
            0);
}

// The coins of the cloud copy, once the answer has come.
std::optional<std::int32_t> CloudCoins(GameRun& run) {
  // The frames run while waiting also move along any push still under way. A failed read, a
  // missing document and unreadable text all give nullopt, which equals no number in the callers'
  // checks.
  const auto doc = sdk::CloudServices::Documents().Get("Users", AppStorage::app().deviceId);
  for (int i = 0; i < 50 && !doc.IsCompleted(); ++i) run.Frames(1);
  if (!doc.Succeeded() || !doc.Result().exists) return std::nullopt;
  const auto user = UserModel::FromJson(sdk::DocumentValueText(doc.Result().fields.at("User")));
  return user ? std::optional(user->Coin) : std::nullopt;
}

// A device the cloud has no copy of yet pushes twice in a row: each push finds no document, and the later one may find
// the copy the first made by the time it asks whether to make one. None of that is a fault, and the cloud ends with
// the later copy, whatever the frames between the two pushes.
TEST_F(ProfileManagerTest, PushesThatRaceToMakeTheFirstCloudCopyAreNoFault) {
  for (const int gap : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(gap);
    // The race exists only while the cloud has no document, so each gap begins with an empty
    // folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(InChild([gap](GameRun& run) {
                run.Start();
                run.WaitUntilReady();
                run.Profile().AddCoin(100);
                run.Frames(1);
                run.lifecycle.ReportFocus(false);
                // One more frame follows before the second push, so the pushes are `gap` + 1
                // frames apart: from 1 to 6.
                run.Frames(gap);
                run.lifecycle.ReportFocus(true);
                run.Profile().AddCoin(100);
                run.Frames(1);
                run.lifecycle.ReportFocus(false);
                run.Frames(20);
                CHECK(run.log.Count(LogSeverity::Error) == 0);
                CHECK(!run.log.Contains("Could not create user"));
                // 50 + 100 + 100. A result of 150 would mean that the earlier push had the last
                // word.
                CHECK(CloudCoins(run) == 250);
                return 0;
              }),
              0);
  }
}

// A push that the cloud's own file refuses (a full disk) is reported; the document is there, so the push is made
// again and lands.
TEST_F(ProfileManagerTest, APushTheCloudCannotWriteIsReportedAndMadeAgain) {
  for (const WriteFault fault : {WriteFault::Error, WriteFault::Short}) {
    SCOPED_TRACE(static_cast<int>(fault));
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(InChild([fault](GameRun& run) {
                run.Start();
                run.WaitUntilReady();
                run.Profile().AddCoin(100);
                run.Frames(1);
                run.lifecycle.ReportFocus(false);
                run.Frames(10);
                // Makes sure that the document exists before the fault, so the failing push below
                // is an update and not a first creation.
                CHECK(CloudCoins(run) == 150);
                run.lifecycle.ReportFocus(true);
                run.Profile().AddCoin(100);
                run.Frames(1);
                // Count() + 1 picks the very next write. The frame above has already saved the
                // profile on the device; planned before it, the fault could strike that save and
                // not the cloud's file. The log check for cloud.db confirms which file was hit.
                WriteFaults::Plan(WriteFaults::Count() + 1, fault);
                run.lifecycle.ReportFocus(false);
                run.Frames(10);
                CHECK(run.log.Contains("(cloud.db) is made to fail"));
                CHECK(run.log.Contains("Cannot write"));
                CHECK(!run.log.Contains("Could not create user"));
                // The fault covers a single write, so the repeated push lands with 50 + 100 + 100
                // coins.
                CHECK(CloudCoins(run) == 250);
                return 0;
              }),
              0);
  }
}

// The cloud stand-in's own file refusing a write: the realtime tree keeps what the file holds, and a first sign-in
// whose new account cannot be kept fails (the next one gets the account it keeps).
TEST_F(ProfileManagerTest, TheCloudStandInKeepsWhatItsFileHoldsWhenAWriteIsRefused) {
  EXPECT_EQ(InChild([](GameRun& run) {
              sdk::LocalCloud::Install(AppStorage::persistentFolder());
              auto& realtime = sdk::CloudServices::Realtime();
              realtime.SetRawJson("/board/a", "1");
              WriteFaults::Plan(WriteFaults::Count() + 1, WriteFault::Error);
              const auto refused = realtime.SetRawJson("/board/b", "2");
              std::string seen;
              realtime.ListenValue("/board", [&](const sdk::RealtimeEvent& event) { seen = event.rawJson; });
              // Ends with the first event, since `seen` is filled by it; a listener that stays
              // silent leaves it empty and fails the check below.
              for (int i = 0; i < 50 && seen.empty(); ++i) {
                run.Frames(1);
                sdk::CloudServices::Update();
              }
              CHECK(refused.IsFaulted() && refused.Error().find("Cannot write") != std::string::npos);
              // Only the value that reached the file is reported. Had the refused "b" stayed in
              // memory, listeners would see data that a restart loses.
              CHECK(seen == R"({"a":1})");

              WriteFaults::Plan(WriteFaults::Count() + 1, WriteFault::Short);
              // Runs frames until the sign-in has an answer, for 50 at most, and hands the task
              // back whether it succeeded or not.
              const auto signIn = [&run] {
                auto task = sdk::CloudServices::Auth().SignInAnonymously();
                for (int i = 0; i < 50 && !task.IsCompleted(); ++i) run.Frames(1);
                return task;
              };
              const auto first = signIn();
              CHECK(first.IsFaulted() && run.log.Contains("Cannot write"));
              const auto second = signIn();
              CHECK(second.Succeeded());
              const std::string id = second.Result().account.userId;
              // Installing again makes the cloud start over from its file. Getting the same id
              // afterwards shows that the account was written to disk and not merely held in
              // memory.
              sdk::LocalCloud::Install(AppStorage::persistentFolder());
              const auto again = signIn();
              CHECK(again.Succeeded() && again.Result().account.userId == id);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, GoodsGrantedWhileWaitingForTheCloudAreKept) {
  // One second of waiting leaves a gap between Start and ready, in which the hints below are
  // added.
  WriteSdk("cloud: {documentGet: {answer: absent, delay: 1}}\n");
  EXPECT_EQ(InChild([](GameRun& run) {
              run.Start();
              Pellory::AddItem("it-hint", 3);  // a purchase delivered again while the profile waits
              run.WaitUntilReady();
              // Taking the profile's own count of 0 when it becomes ready would wipe the 3 hints
              // out of the inventory; the profile has to take them up instead.
              CHECK(run.Profile().CurrentUser()->Hint == 3);
              CHECK(Pellory::GetOwnedQuantity("it-hint") == 3);
              return 0;
            }),
            0);
}

TEST_F(ProfileManagerTest, GoodsRules) {
  EXPECT_EQ(InChild([](GameRun& run) {
              // Offline the profile is ready when Start returns, so the rules can be checked
              // without running frames.
              InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
              run.Start();
              auto& p = run.Profile();
              p.AddCoin(0);
              p.AddCoin(-5);
              CHECK(p.CurrentUser()->Coin == 50);
              CHECK(run.log.Contains("Cannot add negative quantity"));
              // Consuming nothing succeeds even with no hints at all.
              CHECK(p.TryConsumeHint(0));
              p.AddHint(2);
              // A request beyond the stock is refused as a whole: with 2 held and 3 asked for,
              // both stay.
              CHECK(!p.TryConsumeHint(3));
              CHECK(p.CurrentUser()->Hint == 2);
              CHECK(p.TryConsumeHint(2));
              CHECK(p.CurrentUser()->Hint == 0);
              // A good the player does not have counts as 0, which is enough for 0 and too little
              // for 1.
              CHECK(p.CheckInventory("Gem", 0));
              CHECK(!p.CheckInventory("Gem", 1));
              p.SaveLevelProgress(5, 212, false);
              // Passing a level that was skipped earlier moves it from one list to the other, so
              // it is not counted in both.
              p.SaveLevelProgress(5, 212, true);
              CHECK(p.CurrentUser()->PassedLevels->size() == 1 && p.CurrentUser()->SkippedLevels->empty());
              p.SaveBonusProgress(BonusCategory::Movie, 4);
              // Progress does not go back: saving 2 after 4 leaves 4.
              p.SaveBonusProgress(BonusCategory::Movie, 2);
              CHECK(p.GetBonusProgress("Movie") == 4);
              // Category names are matched with their case, and -1 stands for no progress found.
              CHECK(p.GetBonusProgress("movie") == -1);
              run.preferences->SetInt("PlayerPrefKeyEmojiTutorialPlayed", 1);
              p.ClearBonusProgress();  // the debug cheat also shows the emoji tutorial again
              CHECK(p.GetBonusProgress("Movie") == -1);
              // The default of 1 differs from the expected 0, so the key has to be present and
              // reset; a key merely deleted would fail this check.
              CHECK(run.preferences->GetInt("PlayerPrefKeyEmojiTutorialPlayed", 1) == 0);
              return 0;
            }),
            0);
}

}  // namespace
}  // namespace tessarel

#undef CHECK
