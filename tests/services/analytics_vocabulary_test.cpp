// The game's analytics vocabulary as it reaches the call log: once-only level events, default dimensions, the
// retention count and the rate bounds.
#include <gtest/gtest.h>

#include "ads/ad_records.h"
#include "ads/garvik.h"
#include "core/extensions/preferences_ext.h"
#include "core/levels/level_utility.h"
#include "core/time/utc_clock.h"
#include "device/links/data_consent_manager.h"
#include "services/game_analytics/analytics_manager.h"
#include "services/services_fixture.h"

namespace tessarel {
namespace {

using nlohmann::json;
using testing::ServicesTest;

// Fixture that gives AnalyticsManager fixed sources and a clock the test can move, then reads the
// outcome back from the call log. The subscription and clock sources read the fixture's own fields
// through the captured pointer, so a test can change them after start-up and the next event sees
// the change. Each test calls Started() first, triggers events, and compares Sent() with a full
// list, so an extra, missing or reordered event fails it.
class VocabularyTest : public ServicesTest {
 protected:
  VocabularyTest() {
    SeedConsent(DataUsageConsent::UserResponse::Yes);
    AnalyticsSources sources;
    // Only "Coin" answers 250 and every other profile name answers 3, so a 250 in an event proves
    // that the coin balance was the value read.
    sources.profileInt = [](std::string_view name) -> std::int64_t { return name == "Coin" ? 250 : 3; };
    sources.noAdsActive = [] { return true; };
    sources.subscriptionActive = [this] { return subscribed; };
    sources.currentQuestionId = [] { return 112; };
    // Kept apart from the current question on purpose: level 7 would give 107 here, while
    // currentQuestionId gives 112, so an event shows which of the two sources filled it.
    sources.questionId = [](std::int32_t levelNo) { return 100 + levelNo; };
    sources.now = [this] { return now; };
    AnalyticsManager::SetSources(std::move(sources));
    // The clock is set after the sources are handed over, which works because the lambda reads the
    // field when it is called and not when it is stored.
    now = *DateTime::FromCivil({2026, 3, 1, 9, 0, 0, 0}, DateTimeKind::Utc);
  }

  void Started() {
    Load();
    Boot();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body still
    // runs on after a start-up that never became ready.
    ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready(); }));
  }

  /// The names of the app events and the attribution tokens, in order, as "app:name" and "attr:token".
  std::vector<std::string> Sent() {
    // Both services are collected in one pass over the whole log, which keeps their calls
    // interleaved as they happened. Calls of other services or with other names are skipped, so
    // they cannot disturb the expected lists.
    std::vector<std::string> sent;
    for (const auto& call : Calls()) {
      if (call["service"] == "analytics" && call["call"] == "LogEvent")
        sent.push_back("app:" + call["args"]["name"].get<std::string>());
      if (call["service"] == "adjust" && call["call"] == "trackEvent")
        sent.push_back("attr:" + call["args"]["token"].get<std::string>());
    }
    return sent;
  }

  // The loop runs to the end without a break, so the latest event of that name wins. With no match
  // the result is a null json, which Sent() comparisons usually rule out beforehand.
  json LastEvent(const std::string& name) {
    json found;
    for (const auto& call : Calls("analytics"))
      if (call["args"].value("name", "") == name) found = call["args"];
    return found;
  }

  bool subscribed = false;
  DateTime now;
};

TEST_F(VocabularyTest, ALevelStartIsSentOnceWithItsDimensions) {
  Started();
  AnalyticsManager::OnLevelStart(7);
  AnalyticsManager::OnLevelStart(7);
  // Three entries for two calls: the second start of level 7 adds nothing to either service. The
  // attribution token carries the level padded to three digits, while the event's own level_name
  // stays "7".
  EXPECT_EQ(Sent(), (std::vector<std::string>{"app:level_start", "attr:level_view_007", "app:ev_level_show"}));
  const json start = LastEvent("level_start");
  EXPECT_EQ(start["parameters"][0], (json{{"name", "level_name"}, {"type", "text"}, {"value", "7"}}));
  const json& dims = start["parameters"];
  EXPECT_EQ(dims[4], (json{{"name", "dim_zennetpoint_total"}, {"type", "text"}, {"value", "250"}}));
  // With no-ads active and no subscription the value is "1"; the milestone test turns the
  // subscription on and gets "2" from the same dimension.
  EXPECT_EQ(dims[5], (json{{"name", "dim_noads"}, {"type", "text"}, {"value", "1"}}));
  // This is the current question, 112, and not the 107 that questionId would give for level 7. Its
  // type is int64 here, but ev_level_show carries the same number as text.
  EXPECT_EQ(dims[6], (json{{"name", "dim_question"}, {"type", "int64"}, {"value", 112}}));
  EXPECT_EQ(LastEvent("ev_level_show")["parameters"],
            json::array({json{{"name", "dim_question"}, {"type", "text"}, {"value", "112"}}}));
  // The once-only rule leaves a stored flag under the padded level number, so the key for level 7
  // ends in 007.
  EXPECT_TRUE(PreferencesExt::GetBool(preferences(), "LevelShow_007", false));
}

TEST_F(VocabularyTest, MilestoneCompletionsAlsoGoToTheAppWithTheCurrency) {
  Started();
  // Switched on after the start-up and still counted, because the source is asked again when an
  // event is built.
  subscribed = true;
  AnalyticsManager::OnLevelComplete(10);
  AnalyticsManager::OnLevelComplete(11);
  // Level 10 sends four entries and level 11 three. The difference is app:level_complete_010,
  // which the app platform receives for the milestone only; the attribution token goes out for
  // both levels.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"app:level_end", "attr:level_complete_010", "app:level_complete_010",
                                              "app:ev_level_complete", "app:level_end", "attr:level_complete_011",
                                              "app:ev_level_complete"}));
  const json milestone = LastEvent("level_complete_010");
  EXPECT_EQ(milestone["parameters"].back(), (json{{"name", "curren_code"}, {"type", "text"}, {"value", "USD"}}));
  EXPECT_EQ(milestone["parameters"][4]["value"], "2") << "no-ads and a subscription both count";
  // A four-digit level checks that the padding sets a minimum width: 10 becomes 010, but 1000 is
  // neither cut nor widened.
  AnalyticsManager::OnLevelComplete(1000);
  EXPECT_TRUE(PreferencesExt::GetBool(preferences(), "LevelComplete_1000", false));
}

TEST_F(VocabularyTest, RatesOutsideOneToFiveSendNothing) {
  Started();
  // 0 and 6 are the nearest values outside the range, so a bound that is off by one would let an
  // extra rate event into the list below.
  AnalyticsManager::OnRateClick(0);
  AnalyticsManager::OnRateClick(6);
  AnalyticsManager::OnRateClick(4);
  EXPECT_EQ(Sent(), std::vector<std::string>{"app:rate"});
  EXPECT_EQ(LastEvent("rate")["parameters"].back(), (json{{"name", "value"}, {"type", "int64"}, {"value", 4}}));
  EXPECT_EQ(LinesWith("0 is not defined.").size(), 1u);
}

TEST_F(VocabularyTest, FollowAndShareFromTheLinksAreSent) {
  Started();
  DataConsentManager::FollowUs();
  DataConsentManager::Share();
  // Nothing here calls AnalyticsManager directly, so the two events also prove that the link
  // handlers report on their own.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"app:ev_cr_followus", "app:ev_cr_share"}));
}

TEST_F(VocabularyTest, RetentionCountsTheDistinctDaysOfTheFirstWeek) {
  Started();
  const DateTime first = now;
  // Called while the clock still stands at first, so the first login falls at the moment from
  // which the later offsets are measured.
  AnalyticsManager::FirstLoginDateTime();
  // The checks fall 1, 25, 49 and 49 hours after the first login. The repeated day must not count
  // again, so four visits give three days.
  for (int day : {0, 1, 2, 2}) {
    now = *first.Add({day * DateTime::kTicksPerDay + DateTime::kTicksPerHour});
    AnalyticsManager::FirstWeekRetentionCheck();
  }
  // Day 8 lies outside the first week, so this visit must not raise the count to four.
  now = *first.Add({8 * DateTime::kTicksPerDay});
  AnalyticsManager::FirstWeekRetentionCheck();
  EXPECT_EQ(Sent(), std::vector<std::string>{"attr:retentionFirstWeek3Days"});
}

TEST_F(VocabularyTest, BonusLevelsAndPurchaseRequestsUseTheirOwnNames) {
  Started();
  AnalyticsManager::OnBonusLevelStart("Movie", 5);
  // Repeats the same bonus level to show that the once-only rule covers bonus levels too: one
  // level_start is expected for the two calls.
  AnalyticsManager::OnBonusLevelStart("Movie", 5);
  AnalyticsManager::OnIAPPurchaseRequest("com.tessarelpuzzle.removeads", "EUR", 4.99f);
  AnalyticsManager::OnShopButtonClick(ShopVariant::GamePlay);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"app:level_start", "app:iap_removeads_request", "app:shop_click"}));
  // The event names the level "Movie_5" without padding, whereas the stored flag checked next uses
  // the three-digit form, 005.
  EXPECT_EQ(LastEvent("level_start")["parameters"][0]["value"], "Movie_5");
  EXPECT_TRUE(PreferencesExt::GetBool(preferences(), "BonusLevelShow_Movie_005", false));
  EXPECT_EQ(LastEvent("shop_click")["parameters"].back()["value"], "GamePlay");
}

TEST_F(VocabularyTest, TheLevelKitsEventsReachTheBackEnds) {
  Started();
  LevelUtility::SendLevelStartEvents(12);
  // The order is the reverse of OnLevelStart: here the attribution token comes first. The level is
  // also named "level12" and not "12", so the two routes stay distinguishable under the shared
  // event name.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"attr:level12_start", "app:level_start"}));
  EXPECT_EQ(LastEvent("level_start")["parameters"][0]["value"], "level12");
}

// Builds a revenue record from an eCPM in cents per thousand impressions: 6000 cents are 60
// dollars per thousand, or 0.06 dollars for one impression.
AdRevenueRecord Impression(double ecpm) {
  auto revenue = std::make_shared<AdRevenueDTO>();
  revenue->SetEcpm(ecpm);
  return revenue;
}

TEST_F(VocabularyTest, ABannerImpressionRaisesItsMilestonesAndOneDetailedEvent) {
  Started();
  auto ad = std::make_shared<AdDTO>();
  ad->Id = "unit-7";
  ad->Format = "BANNER";
  ad->Source = "Meadow";
  ad->MediationSource = "AdMost";
  // Raising the banner's own event, with no direct call to the analytics code, also checks that
  // the start-up subscribed to it.
  Garvik::Banner().Events().RevenueDataObtained.Raise(ad, Impression(6000));  // 0.06 dollars

  // 0.06 dollars passes 0.01, 0.03 and 0.05 in a single step. Each threshold sends one app event
  // and two attribution tokens, which makes nine entries before the one detailed event.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"app:CPMCumulativeGreaterthan001", "attr:CPMCumulativeGreaterthan001",
                                      "attr:CPMCumulativeCountGreaterthan001", "app:CPMCumulativeGreaterthan003",
                                      "attr:CPMCumulativeGreaterthan003", "attr:CPMCumulativeCountGreaterthan003",
                                      "app:CPMCumulativeGreaterthan005", "attr:CPMCumulativeGreaterthan005",
                                      "attr:CPMCumulativeCountGreaterthan005", "app:ad_impression_log"}))
      << "no band event within the first 48 hours";
  const json impression = LastEvent("ad_impression_log")["parameters"];
  std::vector<std::string> names;
  for (const auto& parameter : impression) names.push_back(parameter["name"]);
  // Compares the whole list of names, because the checks that follow address the parameters by
  // position.
  EXPECT_EQ(names,
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency",
                                      "dim_from", "level_name", "MaxLevel", "dim_zennetpoint_total"}));
  EXPECT_EQ(impression[0]["value"], "AdMost");
  EXPECT_NEAR(impression[4]["value"].get<double>(), 0.06, 1e-12);
  EXPECT_EQ(impression[6]["value"], "None") << "no interstitial is pending";
  EXPECT_EQ(impression[9]["value"], "250");
}

TEST_F(VocabularyTest, BandEventsRepeatByBandAfterTheFirstTwoDays) {
  Started();
  const DateTime first = now;
  AnalyticsManager::FirstLoginDateTime();
  // The call log only grows, so the helper notes its length before the call and returns just the
  // entries added after it.
  const auto bandSends = [&](double ecpm) {
    const std::size_t before = Sent().size();
    GarvikTessarelUtility::ProcessAndSendCustomEcpmEvents(*Impression(ecpm));
    auto sent = Sent();
    return std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end());
  };
  EXPECT_TRUE(bandSends(50100).empty()) << "within 48 hours";
  now = *first.Add({49 * DateTime::kTicksPerHour});
  // 50100 cents are 501 dollars, the bottom edge of this band, and the band's token is sent three
  // times.
  EXPECT_EQ(bandSends(50100), std::vector<std::string>(3, "attr:CPMBetween501_700"));
  EXPECT_TRUE(bandSends(9999).empty());
  // 30099.5 cents are 300.995 dollars, a value between whole-dollar band edges.
  EXPECT_TRUE(bandSends(30099.5).empty()) << "the gap between two bands";
  // 2500 dollars belong to the open-ended top band, whose token is repeated ten times.
  EXPECT_EQ(bandSends(250000), std::vector<std::string>(10, "attr:CPMgreaterthan1901"));

  // One entry has two numbers where the other has three, and the second has an empty name.
  // Together they must produce a single log line.
  const GarvikTessarelUtility::Bands malformed{{"short", {1, 2}}, {"", {0, 1e9, 1}}};
  GarvikTessarelUtility::SendRevenueEventInBetween(50100, &malformed);
  EXPECT_EQ(LinesWith("Revenue event thresholds are not given properly.").size(), 1u);
}

TEST_F(VocabularyTest, AnUnknownMilestoneIsOnlyWarnedAbout) {
  LogEverything("QuillonConfig");
  Started();
  // 0.07 is not one of the thresholds that carry an event. Each back end reports this separately,
  // hence two different warnings and no events.
  AnalyticsManager::OnCpmCumulativeThresholdPassed(0.07f, 0.08);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LinesWith("event is not sent for firebase.").size(), 1u);
  EXPECT_EQ(LinesWith("event is not sent for adjust.").size(), 1u);
}

}  // namespace
}  // namespace tessarel
