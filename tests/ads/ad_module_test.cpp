// The ad module over the mediation stand-in: start-up, automatic loads, the banner in its strip, interstitial
// cooldowns, rewarded outcomes, retries, connectivity and no-ads.
#include <gtest/gtest.h>

#include "ads/ad_facades.h"
#include "ads/ad_text.h"
#include "ads/ads_fixture.h"
#include "ads/applovin/applovin_mediation_service.h"
#include "ads/dummy/dummy_mediation_service.h"
#include "core/services/internet_connection_manager.h"
#include "sdk/settings.h"

namespace tessarel {
namespace {

using testing::AdsTest;

TEST_F(AdsTest, StartsTheRegisteredServiceAndLoadsBannerInterstitialAndRewarded) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing() && Garvik::RewardedVideo().IsLoaded(); }));
  EXPECT_EQ(Garvik::Service()->TypeName(), "ApplovinMediationService");
  EXPECT_TRUE(Garvik::Interstitial().IsLoaded());
  EXPECT_FALSE(Garvik::Mrec().IsLoaded()) << "start-up loads no MREC";
  EXPECT_EQ(Loads(), (std::vector<std::string>{"banner-main", "inter-main", "rewarded-main"}));
  // The default units bid first: the answer goes to the SDK before its load.
  const auto calls = Calls();
  // Position of the first matching call, or calls.size() if there is none. A parameter that was
  // not set therefore fails the order check below; that the load itself took place is already
  // proven by Loads() above.
  const auto index = [&](const std::string& call, const std::string& unit) {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i]["call"] == call && calls[i]["args"].value("unit", "") == unit) return i;
    return calls.size();
  };
  EXPECT_LT(index("setLocalExtraParameter", "rewarded-main"), index("load", "rewarded-main"));
  EXPECT_EQ(FirstCallOf("applovin", "setSdkKey")["key"], "***") << "the key is a secret in the log";
  EXPECT_EQ(CallsOf("applovin", "showView").size(), 1u) << "one show reaches the SDK";
  // The loads were reported.
  const auto names = EventNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "banner_loaded"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "rewarded_loaded"), names.end());
}

TEST_F(AdsTest, ATesterDeviceGetsTheCreativeDebuggerAndTheMediationDebuggerOpens) {
  Set("GarvikConfig", "TestDeviceIds", "[tester-1]");
  Set("GarvikConfig", "OpenMediationDebuggerOnTestDevices", "true");
  // The device answers with an advertising id that is in the configured list, which is what makes
  // it a tester device.
  Start("answers: {device: {advertisingId: tester-1}}\n");
  EXPECT_TRUE(Garvik::IsTesterDevice());
  ASSERT_TRUE(RunUntil([this] { return !LinesWith("Ad ID is in the testers list.").empty(); }, 2));
  const auto creative = CallsOf("applovin", "setCreativeDebuggerEnabled");
  ASSERT_EQ(creative.size(), 1u);
  EXPECT_EQ(creative[0]["enabled"], true);
  EXPECT_EQ(CallsOf("applovin", "showMediationDebugger").size(), 1u);
}

TEST_F(AdsTest, ASecondServiceDoesNotReplaceTheFirst) {
  Start();
  // Start has already put the Applovin service in place, so this registration comes second and
  // must leave Garvik::Service() as it was.
  DummyMediationService::Instance().RegisterToModule();
  EXPECT_EQ(Garvik::Service()->TypeName(), "ApplovinMediationService");
  EXPECT_EQ(LinesWith("Registering Service: ApplovinMediationService").size(), 2u);
}

TEST_F(AdsTest, AnEmptyKeyMeansNoAdsAtAll) {
  Set("ApplovinMediationServiceConfig", "_maxSdkKey", "\"\"");
  Load();
  Boot();
  Pellory::Instance().Initialize();
  // The start is spelled out here because failure is the expected end: Garvik is initialized only
  // once Quillon reports ready, and the wait below is for FailedToInitialize.
  Quillon::Instance().WhenReady([](InitializationResult) { Garvik::Instance().Initialize(); });
  ASSERT_TRUE(RunUntil([this] {
    return Garvik::Instance().State().Value() == InitializationResult::FailedToInitialize &&
           !LinesWith("Service initialization failed").empty();
  }));
  EXPECT_EQ(LinesWith("Application ID is invalid!").size(), 1u);
  EXPECT_TRUE(CallsOf("applovin", "initializeSdk").empty());
  // A load through the facade after the failed start must only log that the banner is disabled.
  Garvik::Banner().Load();
  EXPECT_EQ(LinesWith("Banner is disabled").size(), 1u) << "no facade was wired";
}

TEST_F(AdsTest, RewardedVideoPaysOnceWhenWatchedAndNothingWhenClosedEarly) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "closed early" : "watched");
    if (early) sdk::Settings::SetAnswer("applovin", "closeRewardedEarly", "true");
    if (!early) Start();
    ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }));
    int watched = 0, aborted = 0;
    Garvik::RewardedVideo().Show([&] { ++watched; }, [&] { ++aborted; }, "hint");
    // The sum ends the wait on either outcome, so a wrong callback shows up in the counts below
    // instead of as a time-out.
    EXPECT_TRUE(RunUntil([&] { return watched + aborted > 0; }, 20));
    // Further frames give a second, late callback the chance to arrive before the counts are
    // compared.
    Frames(30);
    EXPECT_EQ(watched, early ? 0 : 1);
    EXPECT_EQ(aborted, early ? 1 : 0);
    EXPECT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); })) << "it reloads after the close";
  }
  EXPECT_EQ(FirstCallOf("applovin", "show")["placement"], "hint");
}

TEST_F(AdsTest, ARewardedShowWithNothingLoadedAbortsAndReloads) {
  // A unit that never answers keeps the facade without a loaded video, so Show has to end in the
  // aborted callback.
  Start("answers: {applovin: {units: {rewarded-main: {fill: never}}}}\n");
  int aborted = 0;
  Garvik::RewardedVideo().Show([] { FAIL() << "nothing was watched"; }, [&] { ++aborted; }, "spin");
  EXPECT_TRUE(RunUntil([&] { return aborted == 1; }));
}

TEST_F(AdsTest, InterstitialCooldownRefusesShowsUntilItRunsOut) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Set("GarvikConfig", "InterstitialShowCap", "60");
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsLoaded(); }));
  int capped = 0, closed = 0;
  Garvik::Interstitial().Capped().Add([&] { ++capped; });
  // Adds the bool itself, so only closes reported with true are counted.
  Garvik::Interstitial().Events().Closed.Add([&](bool value) { closed += value; });
  Garvik::Interstitial().Show(std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return closed == 1; }));
  // The close starts the configured 60 s; the tolerance of 1 covers the time that passes before
  // the cooldown is read.
  EXPECT_NEAR(Garvik::Interstitial().Cooldown(), 60, 1);
  // The next ad must be loaded before the second Show, or the refusal could come from having
  // nothing to show rather than from the cooldown.
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsLoaded(); }));
  const std::size_t shows = CallsOf("applovin", "show").size();
  Garvik::Interstitial().Show(std::nullopt);
  EXPECT_EQ(capped, 1);
  EXPECT_EQ(CallsOf("applovin", "show").size(), shows) << "a capped show never reaches the SDK";
  EXPECT_EQ(LinesWith("Can't show interstitial. Wait").size(), 1u);
  EXPECT_EQ(Count(LogSeverity::Error), 0) << "the wait the cooldown prescribes is no fault";
}

TEST_F(AdsTest, AStoredCooldownNeverWaitsLongerThanTheLongestConfiguredLength) {
  // A time stored before the device's clock was moved back lies days ahead; one stored before it was moved ahead lies
  // behind. Neither may keep interstitials away for longer than a configured length.
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Set("GarvikConfig", "InterstitialShowCap", "60");
  Set("GarvikConfig", "RewardedVideoInterstitialCap", "90");
  Set("GarvikConfig", "FirstAppOpenShowCap", "0");
  Set("GarvikConfig", "AppOpenShowCap", "0");
  Start();
  struct Case {
    const char* what;
    double ahead;
    double expected;
  };
  // The longest interstitial length is max(0, 60, 90) = 90 s. Waits of 45 and 80 s stay as they
  // are, 6.5 days (561,600 s) is cut to 90, and a time two days back stays at -172,800 s, which no
  // longer caps.
  const Case cases[] = {
      {"within the lengths", 45, 45},
      {"the rewarded video's longer length", 80, 80},
      {"stored under a clock moved back", 6.5 * 24 * 3600, 90},
      {"stored under a clock moved ahead", -2 * 24 * 3600, -2 * 24 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Garvik::Interstitial().SetNextShowTime(AdText::SecondsFromNow(c.ahead));
    EXPECT_NEAR(Garvik::Interstitial().Cooldown(), c.expected, 1);
    EXPECT_EQ(Garvik::Interstitial().IsCapped(), c.expected > 0);
  }
  // Both app-open lengths are 0, so the longest is 0 and the same 6.5 days leave no wait.
  Garvik::AppOpen().SetNextShowTime(AdText::SecondsFromNow(6.5 * 24 * 3600));
  EXPECT_LE(Garvik::AppOpen().Cooldown(), 0) << "the app-open ad has no configured length here";
}

TEST_F(AdsTest, EveryRewardedCloseLengthensAShorterInterstitialCooldown) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Set("GarvikConfig", "RewardedVideoInterstitialCap", "30");
  // A cooldown reaching further than the rewarded video's comes from a longer length after an interstitial.
  Set("GarvikConfig", "InterstitialShowCap", "90");
  Start();
  struct Case {
    const char* what;
    double ahead;
    const char* closeEarly;
    const char* units;
    double expected;
  };
  // A rewarded close raises the cooldown to at least 30 s: 10 becomes 30 whether the video was
  // watched or left, while 60 stays 60. With a failed display there is no close, so 10 stays 10.
  const Case cases[] = {
      {"watched", 10, "false", "{}", 30},
      {"closed early", 10, "true", "{}", 30},
      {"a longer cooldown stays", 60, "false", "{}", 60},
      {"a failed display closes nothing", 10, "false", R"({"rewarded-main": {"display": "fail"}})", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both answers are written on each pass, so no case inherits the previous one's early close or
    // unit settings.
    sdk::Settings::SetAnswer("applovin", "closeRewardedEarly", c.closeEarly);
    sdk::Settings::SetAnswer("applovin", "units", c.units);
    ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }));
    // Set after the load and right before the show, so that little of the prepared wait has run
    // off when it is compared, and the previous case's cooldown is replaced.
    Garvik::Interstitial().SetNextShowTime(AdText::SecondsFromNow(c.ahead));
    bool done = false;
    // Either callback ends the wait, since the cases end in different ones and only the cooldown
    // is judged.
    Garvik::RewardedVideo().Show([&] { done = true; }, [&] { done = true; }, "hint");
    ASSERT_TRUE(RunUntil([&] { return done; }, 20));
    EXPECT_NEAR(Garvik::Interstitial().Cooldown(), c.expected, 1);
  }
}

TEST_F(AdsTest, TheBannerStepsAsideForAFullScreenAdAndComesBack) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing() && Garvik::Interstitial().IsLoaded(); }));
  Garvik::Interstitial().Show(std::nullopt);
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsShowing(); }));
  // The banner has to be off as soon as the interstitial counts as showing, and back as soon as it
  // no longer does; neither check allows extra frames.
  EXPECT_FALSE(Garvik::Banner().IsShowing());
  EXPECT_TRUE(Garvik::Interstitial().WillHideBannerOnShown());
  ASSERT_TRUE(RunUntil([] { return !Garvik::Interstitial().IsShowing(); }));
  EXPECT_TRUE(Garvik::Banner().IsShowing());
}

TEST_F(AdsTest, FailedLoadsRetryWithAGrowingDelayWhileOnline) {
  Start("answers: {applovin: {units: {inter-main: {fill: false, delay: 0}}}}\n");
  // The delay doubles with each failure: 2, 4, then 8 seconds. Waiting for the third line stops
  // the test after three failed loads, which is why the attempt counter reads 3 and at least three
  // error events were sent.
  ASSERT_TRUE(RunUntil([this] { return LinesWith("Retrying to load InterstitialAd in 8 seconds").size() == 1; }, 40));
  EXPECT_EQ(LinesWith("Retrying to load InterstitialAd in 2 seconds").size(), 1u);
  EXPECT_EQ(LinesWith("Retrying to load InterstitialAd in 4 seconds").size(), 1u);
  EXPECT_EQ(Garvik::Interstitial().RetryAttempt(), 3);
  EXPECT_EQ(Garvik::Interstitial().ErrorData()->Reason, "204");
  const auto names = EventNames();
  EXPECT_GE(std::count(names.begin(), names.end(), "ad_error_data"), 3);
}

TEST_F(AdsTest, OfflineFailuresWaitForTheNetworkAndReloadWhenItReturns) {
  // The 3 s delay keeps the rewarded load under way while the network is taken down, so that the
  // load ends in an offline failure.
  Start("answers: {applovin: {units: {rewarded-main: {delay: 3}}}}\n");
  sdk::Settings::SetOnline(false);
  ASSERT_TRUE(RunUntil([] { return !Garvik::RewardedVideo().IsLoading(); }, 10));
  // Enough frames for a wrongly scheduled retry to be logged; offline, the facade must wait for
  // the network instead.
  Frames(100);
  EXPECT_TRUE(LinesWith("Retrying to load RewardedVideoAd").empty());
  EXPECT_FALSE(Garvik::RewardedVideo().IsLoaded());
  sdk::Settings::SetOnline(true);
  ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }, 20));
  EXPECT_EQ(LinesWith("Reloading rewarded video after being online").size(), 1u);
}

TEST_F(AdsTest, BuyingNoAdsRemovesBannerAndInterstitialsButKeepsRewardedVideos) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing() && Garvik::RewardedVideo().IsLoaded(); }));
  int hidden = 0;
  Garvik::Banner().Events().Hidden.Add([&] { ++hidden; });
  // Owning this item is what turns NoAds on. The checks that follow run without a frame in
  // between, so the banner must be hidden and destroyed within this call.
  Pellory::AddItem("it-noads", 1);
  EXPECT_TRUE(Garvik::NoAds());
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(Garvik::Banner().IsDestroyed());
  EXPECT_EQ(CallsOf("applovin", "destroyView")[1]["unit"], "banner-main") << "after the fast unit, the default";
  // The refusal has to happen in the facade: it is logged, and no show call reaches the SDK.
  Garvik::Interstitial().Show(std::nullopt);
  EXPECT_FALSE(LinesWith("Interstitial is disabled").empty());
  EXPECT_TRUE(CallsOf("applovin", "show").empty());
  // Rewarded videos still play and pay.
  int watched = 0;
  Garvik::RewardedVideo().Show([&] { ++watched; }, [] { FAIL() << "it was watched"; }, "hint");
  ASSERT_TRUE(RunUntil([&] { return watched == 1; }, 20));
  EXPECT_FALSE(Garvik::Banner().IsShowing()) << "the banner does not come back after the video";
}

TEST_F(AdsTest, TheSaveEventEndsTheFirstSessionAndKeepsTheStore) {
  Start();
  EXPECT_TRUE(Garvik::FirstSession());
  Garvik::SetCumulativeRevenue(0.75);
  // The first session lasts until a save is raised; the same event writes the module's store under
  // the "Garvik" key.
  GlobalEventsManager::Save().Raise();
  EXPECT_FALSE(Garvik::FirstSession());
  EXPECT_TRUE(preferences().GetText("Garvik").has_value());
}

}  // namespace
}  // namespace tessarel
