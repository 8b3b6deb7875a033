// The mediation service's configuration: the unit lists its strategies are built over, and the authoring checks of the
// banner units.
#include <gtest/gtest.h>

#include "ads/applovin/applovin_config.h"

namespace tessarel {
namespace {

using Units = std::vector<std::string>;

// Fills ApplovinMediationServiceConfig by hand, without booting any service, and checks the values
// derived from its fields. The first test follows a default unit, an optional list and a fast unit
// into one ordered list without repeats. The second reads the messages that the banner checks
// produce for one platform's fields at a time.
TEST(MediationConfig, UnitListsEndWithTheDefaultUnitAndPutTheFastBannerInFront) {
  struct Case {
    const char* what;
    std::optional<Units> bannerList;
    bool fast;
    Units expected;
  };
  const Case cases[] = {
      {"no list, no fast banner", std::nullopt, false, {"main"}},
      {"an empty list", Units{}, false, {"main"}},
      {"the fast banner is switched off", Units{"alt", "main"}, false, {"alt", "main"}},
      {"the fast unit is also listed: once, in front", Units{"alt", "fast"}, true, {"fast", "alt", "main"}},
  };
  // An absent list and an empty one give the same result, the default unit alone. The default is
  // appended only if the list lacks it, so {"alt", "main"} stays as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApplovinMediationServiceConfig config;
    config._androidBannerAdUnitID = "main";
    config.androidFastBannerAdUnitId = "fast";
    config.androidFastBanner = c.fast;
    config.androidBannerAdUnitIds = c.bannerList;
    EXPECT_EQ(config.BannerAdUnitIds(), c.expected);
  }
  ApplovinMediationServiceConfig config;
  config._androidInterstitialAdUnitID = "inter";
  // The repeated "a" keeps its first place, and "inter" is already listed, so it is not appended
  // again.
  config._androidInterstitialAdUnitIds = {"a", "inter", "a"};
  EXPECT_EQ(config.InterstitialAdUnitIds(), (Units{"a", "inter"}));
  config._androidRewardedVideoAdUnitID = "video";
  EXPECT_EQ(config.RewardedVideoAdUnitIds(), Units{"video"});
}

// Units are compared after trimming, so " x " and "x" collide, and the message quotes the trimmed
// form.
TEST(MediationConfig, TheAuthoringChecksNameTheTrimmedUnits) {
  ApplovinMediationServiceConfig config;
  const PlatformFields& android = PlatformFields::Android();
  config._androidBannerAdUnitID = " x ";
  config.androidFastBannerAdUnitId = "x";
  EXPECT_EQ(config.BannerErrorMsg(android), "Default banner (x) and fast banner (x) cannot be the same!");
  config.androidFastBannerAdUnitId = "y";
  EXPECT_EQ(config.BannerErrorMsg(android), "");
  EXPECT_EQ(config.BannerAdsErrorMsg(android), "");
  EXPECT_FALSE(config.ValidateBannerRevenueOptimizationIds(android));
  config.androidBannerAdUnitIds = Units{"x", "y"};
  // True goes with a list that breaks the rule, and false with no list at all, so a caller must
  // not read true as approval.
  EXPECT_TRUE(config.ValidateBannerRevenueOptimizationIds(android));
  // Each conflict adds its own message with its own line ending, the default unit before the fast
  // one.
  EXPECT_EQ(config.BannerAdsErrorMsg(android),
            "Banner ad unit (x) CANNOT be included in Banner Ad Unit Id list, as it is automatically included by the "
            "system!\n\r\n"
            "Fast banner ad unit (y) CANNOT be included in Banner Ad Unit Id list, as it is automatically included by "
            "the system!\n\r\n");
  // The iOS fields are checked on their own.
  EXPECT_EQ(config.BannerAdsErrorMsg(PlatformFields::Ios()), "");
}

}  // namespace
}  // namespace tessarel
