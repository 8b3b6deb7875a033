/*
 * Checks what the player record holds after start-up: the version that ran, whether this is the
 * first session and whether the game was updated. A test may save a record as an earlier run would
 * have left it, attach an app version and then start the manager, which compares the two. The
 * flags in memory describe this run, while the stored values serve the next one, so tests read the
 * preferences through a separate store to see what was really written. Later tests cover
 * auto-save, the file-backed store, access before start-up, and the game config with its remote
 * keys.
 */
#include "core/player/player_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config/remote_setting.h"
#include "core/player/module_initialization_data.h"
#include "core/player/player_data_fixture.h"
#include "core/player/player_data_manager.h"
#include "core/services/global_events_manager.h"
#include "engine/storage/data_folder.h"

namespace tessarel {
namespace {

using Result = InitializationResult;

class PlayerDataManagerTest : public testing::PlayerDataTest {
 protected:
  /// A record as an earlier run left it.
  void StoreEarlierRun(const std::string& version, std::optional<bool> firstSession) {
    // Goes through a store of its own and saves it, so the manager later finds the data in the
    // preferences and not in memory.
    auto store = ReadStore();
    store->Set<std::string>("AppVersion", version);
    // With nullopt the key is left out altogether, which start-up treats differently from a stored
    // false.
    if (firstSession) store->Set<bool>("FirstSession", *firstSession);
    store->Save();
  }

  // Starts the manager and returns its result, or nullopt if no waiter was called. The waiter
  // writes into a local variable, so this suits only a start-up that reports before Initialize
  // returns.
  std::optional<Result> StartUp() {
    std::optional<Result> result;
    PlayerDataManager::Instance().WhenReady([&](Result r) { result = r; });
    PlayerDataManager::Instance().Initialize();
    return result;
  }

  // Opens the record afresh, so it sees saved values and not those still in the manager's memory.
  // A missing key gives nullopt, which keeps it apart from stored text.
  std::optional<std::string> StoredText(const char* key) {
    auto store = ReadStore();
    if (!store->Has(key)) return std::nullopt;
    return store->Get<std::string>(key);
  }
};

TEST_F(PlayerDataManagerTest, FirstInstallRecordsTheVersionAndTheFirstSession) {
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_TRUE(PlayerData::FirstSession());
  EXPECT_FALSE(PlayerData::IsGameUpdated());
  EXPECT_EQ(PlayerData::PreviousVersion(), std::nullopt);
  EXPECT_EQ(PlayerData::AppVersion(), "2.1.3");

  // Without auto-save nothing reaches the preferences before the global save event.
  EXPECT_FALSE(preferences->Has(kStoreKey));
  GlobalEventsManager::Save().Raise();
  auto stored = ReadStore();
  EXPECT_EQ(stored->Get<std::string>("AppVersion"), "2.1.3");
  // The stored flag is already false for the next run although this run still reports true. The
  // default of true makes a missing key fail the check.
  EXPECT_FALSE(stored->Get<bool>("FirstSession", true));
  // Level has a default when read, but the default is not written into the record.
  EXPECT_FALSE(stored->Has("Level"));
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

TEST_F(PlayerDataManagerTest, SecondRunOfTheSameVersionIsNotFirst) {
  StoreEarlierRun("2.1.3", false);
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_FALSE(PlayerData::FirstSession());
  EXPECT_FALSE(PlayerData::IsGameUpdated());
  EXPECT_EQ(PlayerData::PreviousVersion(), std::nullopt);
}

TEST_F(PlayerDataManagerTest, AHigherVersionIsAnUpdate) {
  StoreEarlierRun("2.1.3", false);
  // Takes the place of the version attached by the fixture. The second parts decide, 2 against 1,
  // so "2.2" is higher than "2.1.3" although it has fewer parts.
  AttachVersion("2.2");
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_FALSE(PlayerData::FirstSession());
  EXPECT_TRUE(PlayerData::IsGameUpdated());
  EXPECT_EQ(PlayerData::PreviousVersion(), "2.1.3");
  PlayerData::SaveManually();
  EXPECT_EQ(StoredText("AppVersion"), "2.2");
}

TEST_F(PlayerDataManagerTest, AnUpdateFromARecordWithoutFirstSessionCountsAsBoth) {
  // The leading zero disappears when the version is written back from its parts, which is why
  // "2.1" is expected below.
  StoreEarlierRun("02.1", std::nullopt);
  AttachVersion("2.1.0");  // 2.1 < 2.1.0: a missing part is lower than any
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_TRUE(PlayerData::FirstSession());
  EXPECT_TRUE(PlayerData::IsGameUpdated());
  EXPECT_EQ(PlayerData::PreviousVersion(), "2.1") << "written back from its parts";
}

TEST_F(PlayerDataManagerTest, ALowerVersionIsNeitherUpdateNorFirst) {
  StoreEarlierRun("2.2", false);
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_FALSE(PlayerData::IsGameUpdated());
  EXPECT_FALSE(PlayerData::FirstSession());
  PlayerData::SaveManually();
  // The lower version still replaces the stored one, so a later run of 2.2 would again count as an
  // update.
  EXPECT_EQ(StoredText("AppVersion"), "2.1.3") << "the version that ran last is stored";
}

class UnreadableVersionTest : public PlayerDataManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableVersionTest, SetsNoFlagAndStoresNothing) {
  AttachVersion(GetParam());
  EXPECT_EQ(StartUp(), Result::Initialized);
  // Starts as true so that the false below must have been written by the call. The call itself
  // succeeds because the store exists, even though the key does not.
  bool first = true;
  EXPECT_TRUE(PlayerData::TryGetFirstSession(first));
  EXPECT_FALSE(first);
  EXPECT_FALSE(PlayerData::IsGameUpdated());
  EXPECT_FALSE(PlayerDataManager::Has("AppVersion"));
  EXPECT_FALSE(PlayerDataManager::Has("FirstSession"));
}

// The other tests accept versions of two or three parts. Here the number of parts is wrong, one is
// missing, or a letter, sign or space gets in the way.
INSTANTIATE_TEST_SUITE_P(CurrentVersions, UnreadableVersionTest,
                         ::testing::Values("2", "2.1b", "1.2.3.4.5", "2..1", "-2.1", " 2.1", ""));

TEST_F(PlayerDataManagerTest, AStoredVersionThatDoesNotParseSkipsTheCheck) {
  StoreEarlierRun("beta", false);
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_FALSE(PlayerData::FirstSession());
  PlayerData::SaveManually();
  // The unreadable version is left in the record and not replaced by 2.1.3, since the whole check
  // was skipped.
  EXPECT_EQ(StoredText("AppVersion"), "beta");
}

TEST_F(PlayerDataManagerTest, ACorruptRecordFailsOnceAndSkipsTheCheck) {
  // Text that the store cannot read as a record.
  preferences->SetText(kStoreKey, "bm90IGEgcmVjb3Jk");
  EXPECT_EQ(StartUp(), Result::FailedToInitialize);
  EXPECT_EQ(LinesWith("Error loading cofferly: CorruptedFile").size(), 1u);
  EXPECT_EQ(Messages("[PLAYERDATAMANAGER]"),
            (std::vector<std::string>{"[PLAYERDATAMANAGER] Error loading cofferly: CorruptedFile"}));
  // Reading does not throw here, unlike before start-up: the failed load still leaves a store,
  // only without values.
  EXPECT_FALSE(PlayerData::FirstSession());
  EXPECT_FALSE(PlayerDataManager::Has("AppVersion"));
  // The next save replaces the record with a readable one.
  PlayerDataManager::Set<std::uint64_t>("Level", 4);
  PlayerDataManager::Save();
  EXPECT_EQ(ReadStore()->Get<std::uint64_t>("Level"), 4u);
}

TEST_F(PlayerDataManagerTest, AutoSaveWritesEveryChangeAtOnce) {
  // Written before start-up, so that the values recorded during it are saved as well and no
  // explicit save is needed below.
  WriteConfig("GameConfig", "AutoSave: true\n");
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_EQ(StoredText("AppVersion"), "2.1.3");
  PlayerData::SetLevel(7);
  EXPECT_EQ(ReadStore()->Get<std::uint64_t>("Level"), 7u);
}

TEST_F(PlayerDataManagerTest, PersistentDataKeepsTheRecordInAFile) {
  WriteConfig("GameConfig", "DataType: PersistentData\n");
  EXPECT_EQ(StartUp(), Result::Initialized);
  GlobalEventsManager::Save().Raise();
  EXPECT_TRUE(std::filesystem::exists(dataFolder() / "playerData.cofferly"));
  // The record lives in one place only: with the file in use, the preferences stay without the
  // key.
  EXPECT_FALSE(preferences->Has(kStoreKey));
  auto reopened = Cofferly::PersistentPath(dataFolder(), "playerData", {}, false);
  EXPECT_EQ(reopened->Get<std::string>("AppVersion"), "2.1.3");
}

TEST_F(PlayerDataManagerTest, WithoutTheConfigAssetStartUpUsesNewAssetValuesAndLogsEverything) {
  EXPECT_EQ(StartUp(), Result::Initialized);
  EXPECT_TRUE(PlayerData::FirstSession());
  // With no asset the manager works from a config holding the values of a new one, in which
  // auto-save is off.
  EXPECT_FALSE(PlayerDataManager::Instance().Config().AutoSave);
  EXPECT_FALSE(preferences->Has(kStoreKey)) << "no auto-save: saved on the global event";
  EXPECT_EQ(PlayerDataManager::Instance().Logger().Flags, LogFlags::All);
}

TEST_F(PlayerDataManagerTest, LoggerFollowsTheAssetsFlags) {
  WriteConfig("GameConfig", "_logFlags: [Info]\n");
  // Called only for the error it would log while no store exists. The logger takes the asset's
  // Info level, so that error is dropped.
  PlayerDataManager::Has("Level");
  EXPECT_EQ(PlayerDataManager::Instance().Logger().Flags, LogFlags::Info);
  EXPECT_TRUE(LinesWith("Cofferly is null").empty()) << "errors are not among the asset's levels";
}

TEST_F(PlayerDataManagerTest, BeforeTheStoreExistsAccessIsLoggedAndDefaulted) {
  bool first = true;
  // Before start-up this variant returns false and clears its argument without logging, while the
  // plain getter below throws.
  EXPECT_FALSE(PlayerData::TryGetFirstSession(first));
  EXPECT_FALSE(first);
  // Caught by hand because the exact message matters, which EXPECT_THROW would not compare.
  try {
    PlayerData::FirstSession();
    ADD_FAILURE() << "read before initialization";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Attempted to access PlayerData.FirstSession before initialization!");
  }
  EXPECT_EQ(PlayerData::Level(), 1u);
  EXPECT_EQ(PlayerData::AppVersion(), "2.1.3");
  // The value is lost, not kept for later: there is no store to take it, and Has still answers
  // false.
  PlayerData::SetLevel(3);
  EXPECT_FALSE(PlayerDataManager::Has("Level"));
  PlayerDataManager::Save();
  // One line for each of the five calls above, from Level to Save, in the order they were made.
  EXPECT_EQ(Messages("[PLAYERDATAMANAGER]"),
            (std::vector<std::string>{
                "[PLAYERDATAMANAGER] Cofferly is null, returning defaultValue for Level",
                "[PLAYERDATAMANAGER] Cofferly is null, returning defaultValue for AppVersion",
                "[PLAYERDATAMANAGER] Cofferly is null, couldn't save Level",
                "[PLAYERDATAMANAGER] Cofferly is null, returning false for Level",
                "[PLAYERDATAMANAGER] Cofferly is null, couldn't save cofferly",
            }));
}

TEST_F(PlayerDataManagerTest, ASecondStartUpReportsAtOnceWithoutCheckingAgain) {
  EXPECT_EQ(StartUp(), Result::Initialized);
  PlayerData::SetFirstSession(false);
  std::optional<Result> second;
  // Added before the second Initialize, yet it hears nothing, so a listener on this event does not
  // survive a new start-up.
  PlayerDataManager::InitEvent().Add([&](Result r) { second = r; });
  PlayerDataManager::Instance().Initialize();
  EXPECT_EQ(second, std::nullopt) << "the new start-up's setter replaced other listeners";
  EXPECT_FALSE(PlayerData::FirstSession());
}

TEST_F(PlayerDataManagerTest, StoredKindsSurviveAndAnotherKindFailsAtTheCall) {
  EXPECT_EQ(StartUp(), Result::Initialized);
  PlayerData::SetLevel(12);
  PlayerData::SaveManually();
  auto stored = ReadStore();
  EXPECT_EQ(stored->Get<std::uint64_t>("Level"), 12u);
  // The kind must match exactly. 12 would fit into 32 bits, but the value was stored as an
  // unsigned 64-bit number.
  EXPECT_THROW(stored->Get<std::int32_t>("Level"), StoreKindError);
  // The default is for a missing key only; it does not cover up a stored value of another kind.
  EXPECT_THROW(PlayerDataManager::Get<std::string>("FirstSession", ""), StoreKindError);
}

TEST_F(PlayerDataManagerTest, StartUpAnalyticsSampleIsDrawnOncePerInstall) {
  GameConfig config;
  const std::string key(GameConfig::PlayerPrefGameInitializationAnalyticsSendRatioRandom);
  // The sample is drawn and stored even though a ratio of 1 makes the answer certain, and the
  // checks below read it from the preferences.
  EXPECT_TRUE(config.SendGameInitializationAnalytics()) << "ratio 1 always sends";
  const auto sample = preferences->GetFloat(key);
  ASSERT_TRUE(sample);
  EXPECT_GE(*sample, 0.0);
  EXPECT_LE(*sample, 1.0);

  struct Case {
    double stored;
    double ratio;
    bool sends;
  };
  // Sends when the sample is not above the ratio: 0 against 0 and 0.5 against 0.5 send, while 0.25
  // against 0 and 0.5 against 0.4 do not.
  for (const Case c : {Case{0, 0, true}, Case{0.25, 0, false}, Case{0.5, 0.5, true}, Case{0.5, 0.4, false}}) {
    preferences->SetFloat(key, c.stored);
    // A new config for each case, because the answer is remembered by the one that was asked.
    GameConfig fresh;
    fresh.GameInitializationAnalyticsSendRatio = c.ratio;
    EXPECT_EQ(fresh.SendGameInitializationAnalytics(), c.sends) << c.stored << " against " << c.ratio;
    // 0.99 is above every ratio in the list, so asking the preferences again would turn the two
    // sending cases around.
    preferences->SetFloat(key, 0.99);
    EXPECT_EQ(fresh.SendGameInitializationAnalytics(), c.sends) << "cached for the run";
  }
}

TEST(ModuleInitializationDataTest, EventNameAndParametersInOrder) {
  const ModuleInitializationData data{"Pellory", "Initialized", 0.25};
  EXPECT_EQ(data.EventName(), "Pellory_Initialization");
  EXPECT_EQ(data.Parameters(),
            (EventParameters{{"InitializationResult", std::string("Initialized")}, {"Duration", 0.25}}));
}

}  // namespace
}  // namespace tessarel

namespace tessarel {
namespace {

TEST_F(PlayerDataManagerTest, ShippedGameConfigHasTheAuthoredValues) {
  // Points the loader at the content that ships with the game, so this test fails when the shipped
  // file and the values below drift apart.
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  const GameConfig* config = XwUtility::LoadConfig<GameConfig>();
  ASSERT_NE(config, nullptr) << "content/config/GameConfig.yaml loads";
  EXPECT_EQ(config->CustomProcesses, (std::vector<std::string>{"ProfileManager", "Subscription"}));
  EXPECT_EQ(config->sceneId, 1);
  EXPECT_EQ(config->GameInitializationAnalyticsSendRatio, 1.0);
  EXPECT_EQ(config->LogFlags(), LogFlags::Error);
  EXPECT_FALSE(config->OpenDebugMenuOnTestDevices);
  EXPECT_TRUE(config->TestDeviceIds.empty());
  EXPECT_EQ(config->DataType, DataType::Preferences);
  EXPECT_FALSE(config->AutoSave);
  EXPECT_TRUE(config->IsGarvikInitializationEssential);
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

TEST(GameConfigTest, RemoteKeysOfTheMarkedFields) {
  std::vector<std::string> keys;
  for (const RemoteFieldInfo* field : RemoteFieldsOf(TypeOf<GameConfig>())) keys.push_back(field->cacheId);
  // The order matters as well as the names, since the lines below pick fields by index. Some ids
  // differ from the field they belong to, such as "gameTestDeviceIds" for TestDeviceIds.
  EXPECT_EQ(keys, (std::vector<std::string>{"gameLogFlags", "gameSceneId", "openDebugMenuOnTestDevices",
                                            "gameTestDeviceIds", "IsGarvikInitializationEssential",
                                            "IsInternetRequiredForTavik", "GameInitializationAnalyticsSendRatio"}));
  GameConfig config;
  const RemoteFieldInfo* ids = RemoteFieldsOf(TypeOf<GameConfig>())[3];
  EXPECT_EQ(ids->setting.ParserType, RemoteParser::JSON);
  // An empty result means that the text was applied; the list is then checked in the config
  // itself.
  EXPECT_EQ(ids->apply(config, R"(["a1","b2"])"), std::nullopt);
  EXPECT_EQ(config.TestDeviceIds, (std::vector<std::string>{"a1", "b2"}));
  // The log flags are given as a number here, not as the member names that the debug page shows.
  EXPECT_EQ(RemoteFieldsOf(TypeOf<GameConfig>())[0]->text(config), "8");
}

}  // namespace
}  // namespace tessarel
