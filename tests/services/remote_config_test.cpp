// Remote values over the real providers and the value cache: from sdk.yaml into a configuration field, what a wrong
// value does, and what the cache gives the next start.
#include <gtest/gtest.h>

#include "core/config/remote_setting.h"
#include "services/remote_config/remote_value_providers.h"
#include "services/services_fixture.h"

namespace tessarel {

// The 32-bit base matters to the cache tests: the cache keeps the field's own form as an int32,
// while the app platform delivers the number as an int64.
enum class Tier : std::int32_t { Bronze = 0, Silver = 1, Gold = 2 };

/// A configuration with one remote field of each kind the game uses, served by both providers.
class PrizeConfig final : public Object {
 public:
  int gift = 50;
  double ratio = 0.5;
  std::string banner = "Welcome";
  Tier tier = Tier::Bronze;
  std::vector<int> levels{1, 2};
  int adCap = 3;

  static void Describe(Type<PrizeConfig>& type) {
    // Each line ties a member to the key under which providers serve it. The member's value at
    // registration time is its default, and the key may differ from the member's name, as gift and
    // ShopRewardedGift do.
    RemoteField(type, "gift", &PrizeConfig::gift, {"ShopRewardedGift"});
    RemoteField(type, "ratio", &PrizeConfig::ratio, {"prizeRatio"});
    RemoteField(type, "banner", &PrizeConfig::banner, {"prizeBanner"});
    RemoteField(type, "tier", &PrizeConfig::tier, {"prizeTier"});
    // A list has no scalar form, so it travels as JSON text and is parsed into the vector.
    RemoteField(type, "levels", &PrizeConfig::levels, {"prizeLevels", false, RemoteParser::JSON});
    RemoteField(type, "adCap", &PrizeConfig::adCap, {"prizeAdCap"});
  }
};

}  // namespace tessarel

// Stands at global scope between the two namespace blocks, which is why the names are fully
// qualified.
TESSAREL_ENUM_NAMES(tessarel::Tier, {tessarel::Tier::Bronze, "Bronze"}, {tessarel::Tier::Silver, "Silver"},
                    {tessarel::Tier::Gold, "Gold"});

namespace tessarel {
namespace {

using testing::ServicesTest;

// Adds the test keys to the module's configuration and writes a PrizeConfig asset before anything
// is loaded. Tests then choose the providers' answers in YAML and compare three places: the field,
// the cache and the log.
class RemoteConfigTest : public ServicesTest {
 protected:
  RemoteConfigTest() {
    const auto sorvane = ConfigAssets::Folder() / "SorvaneConfig.yaml";
    // Appended, not rewritten, so the game's own entries stay. The two-space indent continues the
    // mapping that ends the file, so this works only while the key-to-service map comes last
    // there. Five keys go to one provider and prizeAdCap to the other.
    std::ofstream(sorvane, std::ios::app) << "  ShopRewardedGift: FirebaseRemoteConfigService\n"
                                             "  prizeRatio: FirebaseRemoteConfigService\n"
                                             "  prizeBanner: FirebaseRemoteConfigService\n"
                                             "  prizeTier: FirebaseRemoteConfigService\n"
                                             "  prizeLevels: FirebaseRemoteConfigService\n"
                                             "  prizeAdCap: AdmostRemoteConfigService\n";
    // Only gift is in the asset; the other fields keep their initial values, such as 3 for adCap.
    WriteConfig("PrizeConfig", "gift: 50\n");
    SeedConsent(DataUsageConsent::UserResponse::Yes);
  }

  // The order matters: the configuration is registered after Load and before Boot, so that its
  // fields are known when the providers start. The wait's result is ignored on purpose, since an
  // offline start never reaches Initialized and its test still needs the object.
  PrizeConfig& Start(const std::string& sdkYaml) {
    Load(sdkYaml);
    PrizeConfig& prize = *ConfigAssets::Load<PrizeConfig>();
    Sorvane::RegisterConfig(&prize);
    Boot();
    RunUntil([] { return Sorvane::Instance().Result() == InitializationResult::Initialized; });
    return prize;
  }

  const StoreValue* Cached(std::string_view key) { return Sorvane::Cache().StoredValues().Find(key); }
};

TEST_F(RemoteConfigTest, ValuesInSdkYamlReachTheirFieldsAndTheCacheWithTheirKinds) {
  PrizeConfig& prize = Start(
      "remote:\n"
      "  firebase: {ShopRewardedGift: 75, prizeRatio: 0.25, prizeBanner: Hello, prizeTier: 2, prizeLevels: [4, 5]}\n"
      "  admost: {prizeAdCap: 6}\n");

  EXPECT_EQ(prize.gift, 75);
  EXPECT_DOUBLE_EQ(prize.ratio, 0.25);
  EXPECT_EQ(prize.banner, "Hello");
  // The provider sends the number 2, which becomes the enumerator with that value, Gold.
  EXPECT_EQ(prize.tier, Tier::Gold);
  EXPECT_EQ(prize.levels, (std::vector<int>{4, 5}));
  EXPECT_EQ(prize.adCap, 6);
  EXPECT_EQ(Cached("ShopRewardedGift")->As<std::int32_t>(), 75);
  EXPECT_EQ(Cached("prizeRatio")->As<double>(), 0.25);
  EXPECT_EQ(Cached("prizeTier")->As<std::int64_t>(), 2) << "the app platform serves an enumeration as a long";
  // The YAML list is cached as compact JSON text, without the space written above, and not as a
  // list.
  EXPECT_EQ(Cached("prizeLevels")->As<std::string>(), "[4,5]");
  // Saved once, so a new store over the same preferences reads the values back.
  auto reread = Cofferly::Preferences(preferences(), "Sorvane", nullptr, false);
  EXPECT_EQ(reread->Get<std::int32_t>("ShopRewardedGift", 0), 75);
}

TEST_F(RemoteConfigTest, AWrongTypeOrBadJsonIsLoggedAndLeavesTheFieldAsItWas) {
  // Two different faults: a word where an integer is needed, and a list without its closing
  // bracket.
  PrizeConfig& prize = Start("remote:\n  firebase: {ShopRewardedGift: lots, prizeLevels: '[4, 5'}\n");

  EXPECT_EQ(prize.gift, 50);
  EXPECT_EQ(prize.levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(LinesWith("Remote setting field \"ShopRewardedGift\" keeps its cached value").size(), 1u);
  EXPECT_EQ(LinesWith("Couldn't parse levels: [4, 5").size(), 1u);
  // Bad values affect only their own fields, so the module still becomes ready.
  EXPECT_TRUE(Sorvane::Instance().Ready());
}

TEST_F(RemoteConfigTest, TheCacheFillsFieldsBeforeAnyProviderAnswers) {
  // Opens the same store the module uses and fills it before Load, imitating what an earlier
  // session left behind.
  auto cache = Cofferly::Preferences(preferences(), "Sorvane", nullptr, false);
  cache->Set<std::int32_t>("ShopRewardedGift", 60);
  cache->Set<std::int64_t>("prizeTier", 2);       // a provider's form of an enumeration is not kept
  cache->Set<std::string>("prizeAdCap", "many");  // a value the field cannot take is rebuilt from the asset
  cache->Save();
  // The silent provider never answers, so any change to a field seen before the time-out must come
  // from the cache.
  Load("services:\n  firebase: {silent: true}\n");
  PrizeConfig& prize = *ConfigAssets::Load<PrizeConfig>();
  Sorvane::RegisterConfig(&prize);
  Boot();
  RunUntil([&] { return prize.gift == 60; }, 2);

  EXPECT_EQ(prize.gift, 60);
  EXPECT_EQ(prize.tier, Tier::Bronze);
  // The cached int64 was discarded and replaced by the field's default in its own form: 0 for
  // Bronze, as an int32.
  EXPECT_EQ(Cached("prizeTier")->As<std::int32_t>(), 0);
  EXPECT_EQ(prize.adCap, 3);
  EXPECT_EQ(Cached("prizeAdCap")->As<std::int32_t>(), 3);
  EXPECT_EQ(LinesWith("Re-adding prizeAdCap to cache").size(), 1u);
  // Shows that the cached 60 reached the field while the module was still waiting for its
  // providers.
  EXPECT_FALSE(Sorvane::Instance().Ready());
  // The app platform never answers: its provider times out and the module writes the defaults it took.
  ASSERT_TRUE(RunUntil([] { return Sorvane::Instance().Ready(); }));
  EXPECT_EQ(prize.gift, 60);
}

TEST_F(RemoteConfigTest, AFailedSetDefaultsAbortsInsteadOfCachingZeros) {
  PrizeConfig& prize =
      Start("services:\n  remoteConfig.SetDefaults: {fail: \"rejected\"}\nremote:\n  firebase: {prizeRatio: 0.75}\n");

  EXPECT_EQ(LinesWith("Error occured while SetDefaults").size(), 1u);
  EXPECT_FALSE(FirebaseRemoteConfigService::Instance().Ready());
  // The remote ratio of 0.75 never arrives, and both the fields and the cache hold the asset's
  // values, 50 and not 0.
  EXPECT_EQ(prize.gift, 50);
  EXPECT_DOUBLE_EQ(prize.ratio, 0.5) << "an aborted provider answers the defaults";
  EXPECT_EQ(Cached("ShopRewardedGift")->As<std::int32_t>(), 50);
}

TEST_F(RemoteConfigTest, OfflineTheFieldsKeepTheirAssetValuesAndTheLateStartOnlyRefreshesTheCache) {
  auto cache = Cofferly::Preferences(preferences(), "Sorvane", nullptr, false);
  // Three different numbers reveal the source of a value: 50 is the asset, 60 the cache and 75 the
  // provider.
  cache->Set<std::int32_t>("ShopRewardedGift", 60);
  cache->Save();
  PrizeConfig& prize = Start("online: false\nremote:\n  firebase: {ShopRewardedGift: 75}\n");
  EXPECT_EQ(Sorvane::Instance().Result(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(prize.gift, 50) << "an offline start does not read the cache";

  // Going online lets the failed module start late, without a second Boot.
  sdk::Settings::SetOnline(true);
  ASSERT_TRUE(RunUntil([] { return Sorvane::Instance().Ready(); }));
  EXPECT_TRUE(Sorvane::Instance().LateInitialized());
  EXPECT_EQ(prize.gift, 60) << "the late start loads the cache into the field";
  EXPECT_EQ(Cached("ShopRewardedGift")->As<std::int32_t>(), 75) << "and the new value into the cache only";
}

TEST_F(RemoteConfigTest, RegisteringTwiceListsOnceAndSecretValuesAreMaskedInTheLog) {
  LogEverything("SorvaneConfig");
  Load();
  PrizeConfig& prize = *ConfigAssets::Load<PrizeConfig>();
  Sorvane::RegisterConfig(&prize);
  Sorvane::RegisterConfig(&prize);
  // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
  Sorvane::RegisterConfig<PrizeConfig>(nullptr);

  EXPECT_EQ(LinesWith("PrizeConfig is already registered.").size(), 1u);
  EXPECT_EQ(LinesWith("You can't register a null object!").size(), 1u);
  SorvaneDebugger::Instance().LogCachedVariables();
  Boot();
  ASSERT_TRUE(RunUntil([] { return Sorvane::Instance().Ready(); }));
  // At least one masked line must exist, since the loop below would also pass if it found no
  // lines.
  ASSERT_FALSE(LinesWith("is waiting for configuration with default value: ***").empty());
  for (const auto& line : LinesWith("adjustAndroidToken")) EXPECT_EQ(line.find("local-app-token"), std::string::npos);
}

}  // namespace
}  // namespace tessarel
