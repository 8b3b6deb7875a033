// The mediation service's strategies against the stand-in's record of calls: the single-unit path, the fast banner
// that holds the other formats back, the multi-unit choice by revenue, and the simulated service.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/applovin/applovin_mediation_service.h"
#include "ads/applovin/applovin_view_ads.h"
#include "ads/applovin/business_ads.h"
#include "ads/applovin/unit_full_screen_ads.h"
#include "ads/dummy/dummy_mediation_service.h"
#include "core/time/utc_clock.h"
#include "engine/platform/clock.h"
#include "sdk/settings.h"

namespace tessarel {
namespace {

using testing::AdsTest;

class AdStrategiesTest : public AdsTest {
 protected:
  ~AdStrategiesTest() override { SetUtcNowSource({}); }

  /// The wall clock moves with the frames, so that times on screen are measured in the frames' seconds.
  void WallClockFollowsFrames() {
    // Both starting points are captured once, before the new source is in place, so the source
    // does not call itself. Five seconds of frames later it returns start + 5 * kTicksPerSecond,
    // however little real time has passed.
    SetUtcNowSource([start = UtcNow(), from = Clock().unscaledTime] {
      const auto elapsed = static_cast<std::int64_t>((Clock().unscaledTime - from) * DateTime::kTicksPerSecond);
      return DateTime{start.ticks + elapsed, DateTimeKind::Utc};
    });
  }

  void Service(const std::string& key, const std::string& value) { Set("ApplovinMediationServiceConfig", key, value); }

  // The cast relies on the Applovin service holding a BusinessBannerAd, so use this only after
  // Start.
  applovin::BusinessBannerAd& Banner() {
    return static_cast<applovin::BusinessBannerAd&>(*ApplovinMediationService::Instance().Banner());
  }
  // Position of the unit's first load, or Loads().size() if it has not been loaded. Tests
  // therefore read equality with the size as "not loaded" and less than the size as "loaded".
  std::size_t IndexOf(const std::string& unit) {
    const auto loads = Loads();
    return static_cast<std::size_t>(std::find(loads.begin(), loads.end(), unit) - loads.begin());
  }
};

TEST_F(AdStrategiesTest, SingleUnitAdsDriveTheirDefaultUnits) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing() && Garvik::Interstitial().IsLoaded(); }));
  EXPECT_EQ(CallsOf("applovin", "createView").size(), 1u);
  // rfind with position 0 tests for a prefix: the custom data must begin with the app version, and
  // what follows is left open.
  EXPECT_EQ(FirstCallOf("applovin", "setCustomData")["data"].get<std::string>().rfind("{\"app_version\":\"2.4.0\"", 0),
            0u);
  // Interstitials go out without their tag; rewarded videos keep theirs.
  Garvik::Interstitial().Show("win");
  // The rewarded video can only go up once the interstitial has left the screen, so both
  // conditions are awaited before the next Show.
  ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded() && !Garvik::Interstitial().IsShowing(); }));
  Frames(30);
  Garvik::RewardedVideo().Show({}, {}, "hint");
  Frames(5);
  const auto shows = CallsOf("applovin", "show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_TRUE(shows[0]["placement"].is_null());
  EXPECT_EQ(shows[1]["placement"], "hint");
}

TEST_F(AdStrategiesTest, TheFastBannerHoldsTheOtherFormatsUntilItIsShown) {
  Service("androidFastBanner", "true");
  Service("_androidMrecAdUnitID", "mrec-main");
  // The 2 s delay keeps the fast phase open long enough to see that the other formats are held
  // back.
  Start("answers: {applovin: {units: {banner-fast: {delay: 2}}}}\n");
  EXPECT_TRUE(Banner().InFastPhase());
  // Asked for twice on purpose: requests held during the phase must merge into one load, which is
  // counted at the end.
  Garvik::Mrec().Load();
  Garvik::Mrec().Load();
  Frames(5);
  EXPECT_EQ(Loads(), std::vector<std::string>{"banner-fast"}) << "the others wait for the fast banner";
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing(); }));
  EXPECT_FALSE(Banner().InFastPhase());
  EXPECT_EQ(CallsOf("applovin", "createView")[1]["unit"], "mrec-main") << "the held MREC load runs now";
  ASSERT_TRUE(RunUntil([this] { return IndexOf("banner-main") < Loads().size(); }));
  EXPECT_LT(IndexOf("inter-main"), Loads().size());
  // Once the default banner has loaded it takes the fast banner's place on screen.
  ASSERT_TRUE(RunUntil([this] { return &Banner().Current() == &applovin::UnitBannerAd::New("banner-main"); }));
  EXPECT_TRUE(Garvik::Banner().IsShowing());
  EXPECT_FALSE(applovin::UnitBannerAd::New("banner-fast").IsShowing());
  // Leaves time for a repeated fast phase or a second default load to appear before the loads are
  // counted.
  Frames(100);
  const auto views = Loads();
  EXPECT_EQ(std::count(views.begin(), views.end(), "banner-fast"), 1) << "no second fast phase";
  EXPECT_EQ(std::count(views.begin(), views.end(), "banner-main"), 1) << "no second default banner";
  EXPECT_EQ(std::count(views.begin(), views.end(), "mrec-main"), 1) << "the two held MREC loads became one";
}

TEST_F(AdStrategiesTest, TheFastBannerTimeOutReleasesTheOthersAndARetryArmsNothingTwice) {
  Service("androidFastBanner", "true");
  // The fast unit fails at once on each try, so it is never shown and only the time-out can end
  // the phase.
  Start("answers: {applovin: {units: {banner-fast: {fill: false, delay: 0}}}}\n");
  // The facade retries after 2 and 4 s, inside the 5 s phase.
  ASSERT_TRUE(RunUntil([this] { return IndexOf("inter-main") < Loads().size(); }, 10));
  // The fast unit was loaded at least twice, yet the blocking and the time-out are logged once
  // each: a retry neither blocks again nor starts a second timer.
  EXPECT_EQ(LinesWith("Fast banner timeout! Continue normally").size(), 1u);
  EXPECT_EQ(LinesWith("Blocking loading of other ad types").size(), 1u);
  const auto loads = Loads();
  EXPECT_GE(std::count(loads.begin(), loads.end(), "banner-fast"), 2);
}

TEST_F(AdStrategiesTest, GainingNoAdsDuringTheFastPhaseEndsItAndLetsRewardedVideosLoad) {
  Service("androidFastBanner", "true");
  // With the time-out off and a unit that never answers, gaining no-ads is the only thing left
  // that can end the phase.
  Service("androidFastBannerTimeoutEnabled", "false");
  Start("answers: {applovin: {units: {banner-fast: {fill: never}}}}\n");
  EXPECT_TRUE(Banner().InFastPhase());
  Pellory::AddItem("it-noads", 1);
  // Checked without a frame in between, so the phase has to end within AddItem itself.
  EXPECT_FALSE(Banner().InFastPhase());
  ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }));
  Frames(100);
  EXPECT_EQ(IndexOf("banner-main"), Loads().size()) << "no banner loads for a no-ads owner";
}

TEST_F(AdStrategiesTest, TheMultiUnitInterstitialShowsTheLoadedUnitWithTheHighestRevenue) {
  Service("_androidInterstitialOptimization", "true");
  Start(
      "answers: {applovin: {units: {inter-alt-1: {revenue: 0.002}, inter-alt-2: {revenue: 0.02},"
      " inter-main: {revenue: 0.01}}}}\n");
  int loaded = 0;
  Garvik::Interstitial().Events().Loaded.Add([&] { ++loaded; });
  // The facade counts as loaded once one unit is, so the wait looks at the members instead; the
  // choice by revenue is only meaningful when all three are loaded. The casts hold because the
  // optimization setting makes the current ad a MultiInterstitialAd.
  ASSERT_TRUE(RunUntil([] {
    auto& multi = static_cast<applovin::BusinessInterstitialAd&>(*ApplovinMediationService::Instance().Interstitial());
    const auto& members = static_cast<applovin::MultiInterstitialAd&>(multi.Current()).Members();
    return std::all_of(members.begin(), members.end(), [](const auto& m) { return m->IsLoaded(); });
  }));
  // The first unit loads alone; the rest follow its load.
  EXPECT_LT(IndexOf("inter-alt-1"), IndexOf("inter-alt-2"));
  // Three units have loaded by now, but listeners hear of one. The multi-unit rewarded video
  // further down differs here and passes on all three.
  EXPECT_EQ(loaded, 1) << "only the selected unit's events are passed on";
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  // Clears the wait that start-up set, so that the show is not refused by the cooldown.
  Garvik::Interstitial().SetNextShowTime(UtcNow());
  Garvik::Interstitial().Show(std::nullopt);
  Frames(2);
  // 0.02 beats 0.01 and 0.002, although this unit was not the first to load.
  EXPECT_EQ(CallsOf("applovin", "show").back()["unit"], "inter-alt-2");
}

TEST_F(AdStrategiesTest, AFirstUnitThatNeverAnswersHoldsTheOthersOnlyUntilTheFirstAdTimeOut) {
  Service("_androidInterstitialOptimization", "true");
  // Nothing else asks for interstitials: a load from outside would ask every unit at once.
  Set("GarvikConfig", "AutoLoadInterstitialAfterInit", "false");
  Start("answers: {applovin: {units: {inter-alt-1: {fill: never}}}}\n");
  // Long enough for the others to have started if they did not wait, and short enough to stay
  // within the first unit's time-out.
  Frames(50);
  EXPECT_EQ(IndexOf("inter-alt-2"), Loads().size()) << "the others wait for the first unit";
  // The first unit never fills, so a loaded interstitial must come from the units released by the
  // time-out, which load in their listed order.
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsLoaded(); }, 10));
  EXPECT_EQ(LinesWith("[MULTIINTERAD] First interstitial timeout. Continue...").size(), 1u);
  EXPECT_LT(IndexOf("inter-alt-2"), IndexOf("inter-main"));
}

TEST_F(AdStrategiesTest, TheMultiUnitRewardedVideoPassesOnEveryUnitAndPaysTheBestOnce) {
  Service("_androidRewardedVideoOptimization", "true");
  Start(
      "answers: {applovin: {units: {rewarded-alt-1: {revenue: 0.002}, rewarded-alt-2: {revenue: 0.02},"
      " rewarded-main: {revenue: 0.008}}}}\n");
  int loaded = 0;
  Garvik::RewardedVideo().Events().Loaded.Add([&] { ++loaded; });
  // Each unit's load is passed on, so three events mean that all three units are ready and the
  // show below has a full choice.
  ASSERT_TRUE(RunUntil([&] { return loaded == 3; }));
  EXPECT_LT(IndexOf("rewarded-alt-1"), IndexOf("inter-main")) << "the first unit loads as the service starts";
  EXPECT_LT(IndexOf("rewarded-alt-1"), IndexOf("rewarded-alt-2"));
  int watched = 0;
  Garvik::RewardedVideo().Show([&] { ++watched; }, [] { FAIL() << "it was watched"; }, "spin");
  // Waits for the payment and for a loaded video after it; the frames that follow would reveal a
  // second payment from another unit.
  ASSERT_TRUE(RunUntil([&] { return watched == 1 && Garvik::RewardedVideo().IsLoaded(); }, 20));
  EXPECT_EQ(CallsOf("applovin", "show").back()["unit"], "rewarded-alt-2");
  EXPECT_EQ(CallsOf("applovin", "show").back()["placement"], "spin");
  Frames(30);
  EXPECT_EQ(watched, 1);
}

TEST_F(AdStrategiesTest, TheMultiUnitBannerMovesToTheBestUnitAndRotatesAfterItsTurn) {
  Service("androidBannerRevenueOptimization", "true");
  // Installed before Start, so that the banner's times on screen are measured on the frame clock
  // from the first show on.
  WallClockFollowsFrames();
  Start(
      "answers: {applovin: {units: {banner-alt-1: {revenue: 0.0004}, banner-alt-2: {revenue: 0.004},"
      " banner-main: {revenue: 0.001}}}}\n");
  // Units in the order they went on screen, with repeats, so a return to the best unit counts as
  // another show.
  const auto shownUnits = [this] {
    std::vector<std::string> units;
    for (const auto& args : CallsOf("applovin", "showView")) units.push_back(args["unit"]);
    return units;
  };
  // The first unit goes up at once; the first poll (5 s) moves to the best; after 20 s on screen the unit that has
  // waited longest gets a turn, and the best comes back at the next poll.
  ASSERT_TRUE(RunUntil([&] { return shownUnits().size() == 4; }, 45));
  // alt-1 starts, alt-2 wins the first poll with 0.004, main gets the turn because it has not been
  // shown yet, and alt-2 then returns.
  EXPECT_EQ(shownUnits(), (std::vector<std::string>{"banner-alt-1", "banner-alt-2", "banner-main", "banner-alt-2"}));
  std::vector<std::string> hidden;
  for (const auto& args : CallsOf("applovin", "hideView")) hidden.push_back(args["unit"]);
  // One hide fewer than shows: each change hides the unit it replaces, and the last one shown
  // stays up.
  EXPECT_EQ(hidden, (std::vector<std::string>{"banner-alt-1", "banner-alt-2", "banner-main"}));
  EXPECT_EQ(sdk::Applovin::Get().OnScreen().views.size(), 1u) << "one banner in the strip at a time";
  EXPECT_TRUE(Garvik::Banner().IsShowing());
}

TEST_F(AdStrategiesTest, TheServiceOwnedAppOpenAndMrecAdsDriveTheirUnits) {
  Service("_androidAppOpenAdUnitID", "appopen-main");
  Service("_androidMrecAdUnitID", "mrec-main");
  Start();
  Frames(10);
  EXPECT_EQ(IndexOf("mrec-main"), Loads().size()) << "start-up loads no MREC";
  // Coming back online loads both.
  sdk::Settings::SetOnline(false);
  Frames(30);
  sdk::Settings::SetOnline(true);
  ASSERT_TRUE(RunUntil([] { return Garvik::Mrec().IsLoaded() && Garvik::AppOpen().IsLoaded(); }));
  EXPECT_EQ(Garvik::Mrec().Data()->Format, "MREC");
  // The MREC's record carries a network placement and the app-open record does not, so code
  // reading these records must accept an empty one.
  EXPECT_FALSE(Garvik::Mrec().Data()->NetworkPlacement.empty());
  EXPECT_EQ(Garvik::AppOpen().Data()->Format, "APPOPEN");
  EXPECT_TRUE(Garvik::AppOpen().Data()->NetworkPlacement.empty());
  int shown = 0;
  Garvik::Mrec().Events().Shown.Add([&] { ++shown; });
  Garvik::Mrec().Show(std::nullopt);
  // No frame passes after Show, so the event is raised within the call.
  EXPECT_EQ(shown, 1) << "an MREC reports itself shown at once";
  bool closed = false;
  // Stores the reported value rather than just the fact of a close, so the wait ends only on a
  // close reported with true.
  Garvik::AppOpen().Events().Closed.Add([&](bool value) { closed = value; });
  Garvik::AppOpen().Show(std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return closed; }, 20));
  EXPECT_EQ(CallsOf("applovin", "show").back()["format"], "APPOPEN");
}

TEST_F(AdStrategiesTest, TheSimulatedServiceFakesEveryFormatButTheMrec) {
  Start();
  DummyMediationService& dummy = DummyMediationService::Instance();
  // Initialized beside the running module without being registered, so the facades keep the
  // Applovin service and the simulated ads are used directly.
  dummy.Initialize();
  ASSERT_TRUE(dummy.Ready());
  EXPECT_FALSE(dummy.Mrec()->Enabled());
  IAdFullScreen& rewarded = *dummy.RewardedVideo();
  std::vector<std::string> seen;
  rewarded.Events().Loaded.Add([&] { seen.push_back("loaded"); });
  rewarded.Events().Closed.Add([&](bool watched) { seen.push_back(watched ? "watched" : "closed"); });
  rewarded.Load();
  // A second load while the first is under way must change nothing: the list below holds a single
  // "loaded".
  rewarded.Load();
  EXPECT_TRUE(rewarded.IsLoading());
  ASSERT_TRUE(RunUntil([&] { return rewarded.IsLoaded(); }, 5));
  // The simulated show is over when the call returns: it has closed as watched and used up the
  // loaded ad, with no frame in between.
  rewarded.Show("hint");
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "watched"}));
  EXPECT_FALSE(rewarded.IsLoaded());
  EXPECT_EQ(rewarded.Data(), nullptr) << "no records";
}

TEST_F(AdStrategiesTest, PlainAdsFollowTheConfiguredDefaultUnitsAndBidAsTheirFormatDoes) {
  // The game's own interstitial leaves the default unit to the plain one.
  Set("GarvikConfig", "AutoLoadInterstitialAfterInit", "false");
  Set("GarvikConfig", "AutoLoadInterstitialAfterClose", "false");
  Start();
  // Counts the bid requests of one kind. The tests compare it before and after a load, since the
  // game's own ads bid through the same SDK.
  const auto bids = [this](const std::string& request) {
    std::size_t count = 0;
    for (auto& args : CallsOf("amazon", "load")) count += args["request"] == request;
    return count;
  };
  // Kept for the whole run: the SDK holds on to their handlers.
  static applovin::interstitials::InterstitialAd inter;
  static applovin::BannerAd banner;
  // Static as well, because the handlers write to it for as long as the ads above exist.
  static std::vector<std::string> seen;
  inter.Events().LoadedStatusChanged.Add([] { seen.push_back(inter.IsLoading() ? "loading" : "idle"); });
  inter.Events().Closed.Add([](bool value) { seen.push_back(value ? "closed" : "closed early"); });
  banner.Events().Loaded.Add([] { seen.push_back("banner loaded"); });
  inter.Initialize();
  banner.Initialize();
  // The running game's banner fills first: the plain banner has no load of its own yet and ignores it.
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsLoaded(); }));
  Frames(5);
  // An empty list shows that initializing raised no events and that the plain banner did not take
  // the other banner's load for its own.
  EXPECT_TRUE(seen.empty());

  const std::size_t videoBids = bids("video");
  inter.Load();
  // The handler reads IsLoading when the event fires, so "idle" pins the order: event first, flag
  // second. Listeners must not expect the new state yet.
  EXPECT_EQ(seen, std::vector<std::string>{"idle"}) << "raised before the flag is set";
  EXPECT_EQ(bids("video"), videoBids + 1);
  ASSERT_TRUE(RunUntil([] { return inter.IsLoaded(); }));
  EXPECT_EQ(inter.Data()->Id, "inter-main");
  inter.Show("win");
  // Status changes are recorded in the same list, so only its last entry is compared.
  ASSERT_TRUE(RunUntil([] { return !seen.empty() && seen.back() == "closed"; }));
  // The unit's second load has to go straight to the SDK; the bid count is compared again once it
  // has loaded.
  inter.Load();
  ASSERT_TRUE(RunUntil([] { return inter.IsLoaded(); }));
  EXPECT_EQ(bids("video"), videoBids + 1) << "only the first load bids";

  const std::size_t bannerBids = bids("banner");
  // The bid request is recorded and the loading flag set before Load returns, as no frame runs
  // before the two checks.
  banner.Load();
  EXPECT_EQ(bids("banner"), bannerBids + 1);
  EXPECT_TRUE(banner.IsLoading());
  ASSERT_TRUE(RunUntil([] { return banner.IsLoaded(); }));
  EXPECT_NE(std::find(seen.begin(), seen.end(), "banner loaded"), seen.end());
  EXPECT_EQ(banner.Data()->Id, "banner-main");
  banner.Dispose();
  EXPECT_TRUE(banner.IsDestroyed());
}

}  // namespace
}  // namespace tessarel
