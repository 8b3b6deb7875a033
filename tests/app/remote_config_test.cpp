/*
 * Checks how version numbers and remote values turn into feature decisions. The variant helpers
 * are fed directly, while the manager tests write to the config objects that RemoteConfigManager
 * hands out by reference, so a change shows up in the next call that reads them. Stored
 * preferences and a failing Sorvane start-up are the other two inputs.
 */
#include <gtest/gtest.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/config/variant_helpers.h"
#include "core/config/remote_setting.h"
#include "core/extensions/preferences_ext.h"
#include "device/device_fixture.h"
#include "services/remote_config/sorvane.h"

namespace tessarel::testing {
namespace {

class GameRemoteConfigTest : public DeviceTest {};

TEST_F(GameRemoteConfigTest, OnlyKnownVariantsAreTaken) {
  HintVariantHelper hint;
  for (int ignored : {3, -1}) hint.HintVersionConfig(ignored);
  EXPECT_EQ(hint.hintVersion, HintButtonVersion::DEFAULT);
  hint.HintVersionConfig(2);
  // 7 is ignored after 2 has been taken, so the checks below still see version 2: an unknown
  // number keeps the last variant instead of resetting it.
  hint.HintVersionConfig(7);
  EXPECT_TRUE(hint.IsHintRvEnabled());
  EXPECT_TRUE(hint.IsHintRvEnabledAndGivenByFreeHintSkipMenu());

  SkipVariantHelper skip;
  struct Case {
    int version;
    bool rvWithNoCondition, hintFirst;
  };
  for (const Case& c :
       {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}, Case{3, true, true}, Case{4, false, true}}) {
    // One helper serves all five cases, so each number has to replace the state left by the one
    // before.
    skip.SkipVersionConfig(c.version);
    EXPECT_EQ(skip.IsSkipRvEnabledWithNoCondition(), c.rvWithNoCondition) << c.version;
    EXPECT_EQ(skip.IsHintPreconditioned(), c.hintFirst) << c.version;
    EXPECT_FALSE(skip.IsSkipRvEnabledAndGivenByFreeHintSkipMenu());
  }
  // Version 4 needs a ready profile.
  EXPECT_FALSE(skip.IsSkipRvEnabled());

  GiftBoxVariantHelper gift;
  gift.SetGiftVersionConfig(1, false);
  EXPECT_FALSE(gift.IsGiftBoxEnabled());
  gift.SetGiftVersionConfig(10, false);
  EXPECT_EQ(gift.MapGiftVersion, GiftBoxVersion::NO_GIFT_BOX);
  gift.SetGiftVersionConfig(0, true);
  EXPECT_EQ(gift.MapGiftVersion, GiftBoxVersion::MULTIPLE_GIFT_BOX);

  SpecLevelEntryVariantHelper entry;
  entry.SpecLevelEntryVersionConfig(2);
  EXPECT_TRUE(entry.IsOnlyRwActive());
  entry.SpecLevelEntryVersionConfig(3);
  EXPECT_TRUE(entry.IsOnlyRwActive());
}

TEST_F(GameRemoteConfigTest, GachaKeepsItsVersionForUnknownValues) {
  auto& admost = RemoteConfigManager::AdmostConfig();
  GachaRemoteHelper gacha;
  admost.winpageRVVersion = 2;
  gacha.Update();
  // 5 maps to no gacha version, so this Update leaves the TWO_GACHA from the first one in place.
  admost.winpageRVVersion = 5;
  gacha.Update();
  EXPECT_EQ(gacha.GachaVersion, GachaVersion::TWO_GACHA);
}

TEST_F(GameRemoteConfigTest, CostsAreHalvedForMembersAndSplashPagesNeedBothSwitches) {
  auto& firebase = RemoteConfigManager::FirebaseConfig();
  firebase.HintCost = 50;
  firebase.SkipCost = 75;
  bool member = true;
  // The lambda captures `member` by reference, and the cost is worked out at each call, so
  // flipping the variable is enough to change the next result.
  FirebaseRemoteConfig::isSubscriptionActive = [&] { return member; };
  EXPECT_EQ(firebase.FinalHintCost(), 25);
  // 75 / 2 gives 37: the half is dropped, not rounded up.
  EXPECT_EQ(firebase.FinalSkipCost(), 37);
  member = false;
  EXPECT_EQ(firebase.FinalSkipCost(), 75);

  EXPECT_TRUE(RemoteConfigManager::AfterSplashSubsEnabled());
  RemoteConfigManager::AdmostConfig().admostAfterSplashSubsEnabled = false;
  EXPECT_FALSE(RemoteConfigManager::AfterSplashSubsEnabled());
}

TEST_F(GameRemoteConfigTest, DeveloperOverridesReplaceOnlyStoredFields) {
  preferences->SetInt("DebugPrefsHintCost", 80);
  // The key is DebugPrefs followed by the field's exact name, so freeMapRewardVersion keeps its
  // small f.
  preferences->SetText("DebugPrefsfreeMapRewardVersion", "2,1");
  PreferencesExt::SetBool(*preferences, "DebugPrefsintersBeforeWinPage", false);
  RemoteConfigManager::SetDebuggableParameters(InitializationResult::Initialized);
  EXPECT_EQ(RemoteConfigManager::FirebaseConfig().HintCost, 80);
  // Nothing was stored for SkipCost, so it keeps its 50.
  EXPECT_EQ(RemoteConfigManager::FirebaseConfig().SkipCost, 50);
  EXPECT_EQ(RemoteConfigManager::AdmostConfig().freeMapRewardVersion, "2,1");
  EXPECT_FALSE(RemoteConfigManager::AdmostConfig().intersBeforeWinPage);
  EXPECT_TRUE(RemoteConfigManager::AdmostConfig().freeWPClaimEnabled);
}

TEST_F(GameRemoteConfigTest, NowAndWhenReadyCallsOnceWhenRemoteValuesFail) {
  int calls = 0;
  RemoteConfigManager::NowAndWhenReady([&] { ++calls; });
  // The callback has run inside NowAndWhenReady itself, before a frame has passed.
  EXPECT_EQ(calls, 1);
  Sorvane::Instance().Initialize();  // no configuration: it fails
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameRemoteConfigTest, RemoteKeysAreTheMarkedOnes) {
  const TypeInfo& type = TypeOf<AdmostRemoteConfig>();
  std::vector<std::string> keys;
  for (const auto* field : RemoteFieldsOf(type)) keys.push_back(field->setting.Name);
  // Keys come from setting.Name, which need not match the name of the member in code.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "newwinpageRVVersion"), keys.end());
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "winpageRVVersion"), keys.end());
}

}  // namespace
}  // namespace tessarel::testing
