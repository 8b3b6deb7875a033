// The ad records' arithmetic and the reporting utility: eCPM bands, cumulative revenue crossings, duplicate revenues
// and the ad-loaded and ad-error events, as the analytics stand-ins record them.
#include <gtest/gtest.h>

#include "ads/ad_text.h"
#include "ads/ads_fixture.h"
#include "ads/garvik_utility.h"

namespace tessarel {
namespace {

using nlohmann::json;
using testing::AdsTest;

TEST(AdRecords, RevenueAndEcpmStayConsistent) {
  AdRevenueDTO revenue;
  // Revenue is in dollars for one impression and eCPM in cents for a thousand: 0.0123 * 1000 * 100
  // = 1230 cents, or 12.3 dollars. Setting either side updates the other.
  revenue.SetRevenue(0.0123);
  EXPECT_DOUBLE_EQ(revenue.Ecpm(), 1230);
  EXPECT_DOUBLE_EQ(revenue.EcpmInDollar(), 12.3);
  revenue.SetEcpm(250);
  EXPECT_DOUBLE_EQ(revenue.Revenue(), 0.0025);
  EXPECT_DOUBLE_EQ(revenue.EcpmInDollar(), 2.5);
  // Two multiplications, not one by 100000.
  revenue.SetRevenue(0.00003);
  EXPECT_EQ(revenue.Ecpm(), 3.0000000000000004);
}

TEST(AdRecords, TextForms) {
  // The fraction has seven digits, one tick being a ten-millionth of a second, so 5 ticks read
  // .0000005. Days appear, followed by a dot, only in the second case, which reaches one.
  EXPECT_EQ(AdText::Span(TimeSpan{DateTime::kTicksPerHour + 2 * DateTime::kTicksPerSecond + 5}), "01:00:02.0000005");
  EXPECT_EQ(AdText::Span(TimeSpan{3 * DateTime::kTicksPerDay}), "3.00:00:00.0000000");
  EXPECT_EQ(AdText::Number(2.0), "2");
  EXPECT_EQ(AdText::Number(0.0123), "0.0123");
  const auto date = DateTime::FromCivil({2026, 3, 5, 14, 7, 9, 0}, DateTimeKind::Utc);
  EXPECT_EQ(AdText::Date(*date), "03/05/2026 14:07:09");
}

class AdReportingTest : public AdsTest {
 protected:
  void SetUp() override {
    Started();
    // Reset after the start, so that each test begins with no known revenues and a total of 0.
    GarvikUtility::ResetDuplicates();
    Garvik::SetCumulativeRevenue(0);
  }

  void Started() {
    Load();
    Boot();
    Pellory::Instance().Initialize();
    ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready() && Pellory::Instance().Ready(); }));
  }

  static AdRecord Ad(const std::string& unit, const std::string& source = "Meadow") {
    auto ad = std::make_shared<AdDTO>();
    ad->Id = unit;
    ad->Format = "INTER";
    ad->Source = source;
    ad->MediationSource = "AppLovin";
    return ad;
  }
  static AdRevenueRecord Revenue(double dollars) {
    auto revenue = std::make_shared<AdRevenueDTO>();
    revenue->SetRevenue(dollars);
    return revenue;
  }

  /// The names sent to the app analytics since the last call.
  std::vector<std::string> Sent() {
    Frames(2);
    auto names = EventNames();
    std::vector<std::string> fresh(names.begin() + static_cast<long>(seen_), names.end());
    seen_ = names.size();
    return fresh;
  }

  std::vector<std::string> EcpmEvents(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    // Keeps the order of sending, on which the highest-first check depends.
    std::copy_if(names.begin(), names.end(), std::back_inserter(found),
                 [](const std::string& n) { return n.starts_with("ecpm"); });
    return found;
  }

  // How many names Sent has already returned. Calling Sent and dropping the result just moves this
  // forward, which is how the tests skip the start-up events.
  std::size_t seen_ = 0;
};

TEST_F(AdReportingTest, EcpmEventsGoHighestFirstForEveryThresholdReached) {
  struct Case {
    double revenue;
    std::vector<std::int32_t> thresholds;
    bool cumulative;
    std::vector<std::string> expected;
  };
  // Thresholds are compared with the eCPM in dollars, revenue * 1000. 0.0123 gives 12.3 and
  // reaches none; 0.6 gives 600, which reaches 500 and 100 but not 1000, whatever order they are
  // listed in; 0.1 gives 100, and equality counts. Without the cumulative setting only the highest
  // threshold reached is sent.
  const std::vector<Case> cases{
      {0.0123, {100, 500, 1000}, true, {}},
      {0.6, {1000, 100, 500}, true, {"ecpmGreaterThan500", "ecpmGreaterThan100"}},
      {0.6, {1000, 100, 500}, false, {"ecpmGreaterThan500"}},
      {0.1, {100}, true, {"ecpmGreaterThan100"}},
      {2.5, {100, 500, 1000}, true, {}},  // at the cap: no eCPM event at all
  };
  Sent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.revenue);
    Garvik::Config()->CumulativeEcpmEvents = c.cumulative;
    GarvikUtility::ProcessAndSendRevenueData(Ad("u" + std::to_string(c.revenue)), Revenue(c.revenue), &c.thresholds,
                                             nullptr, nullptr);
    EXPECT_EQ(EcpmEvents(Sent()), c.expected);
  }
  // One line for each threshold above the eCPM: three for 12.3, and the 1000 in both of the 600
  // cases. The last two cases add none.
  EXPECT_EQ(LinesWith("skipping this threshold...").size(), 3u + 2u + 0u);
}

TEST_F(AdReportingTest, CumulativeRevenueCrossesEachThresholdOnce) {
  const std::vector<std::int32_t> thresholds{50, 100, 200};
  const auto impression = [&](double dollars) {
    GarvikUtility::ProcessAndSendRevenueData(Ad("unit"), Revenue(dollars), nullptr, &thresholds, nullptr);
    std::vector<std::string> crossed;
    for (const auto& name : Sent())
      if (name.starts_with("cumulative")) crossed.push_back(name);
    return crossed;
  };
  Sent();
  // Thresholds are in cents of the running total, and one is crossed when the total goes from
  // below it to it or beyond. 0.45 + 0.10 = 55 cents crosses 50; 0.99 + 1.05 = 204 crosses 100 and
  // 200 at once.
  Garvik::SetCumulativeRevenue(0.45);
  EXPECT_EQ(impression(0.10), std::vector<std::string>{"cumulativeRevenueGreaterThan50"});
  Garvik::SetCumulativeRevenue(0.99);
  EXPECT_EQ(impression(1.05),
            (std::vector<std::string>{"cumulativeRevenueGreaterThan100", "cumulativeRevenueGreaterThan200"}));
  // Moving the total back lets 100 be crossed again: 0.75 + 0.25 lands on it exactly. Only the
  // totals before and after decide, not a list of past crossings.
  Garvik::SetCumulativeRevenue(0.75);
  EXPECT_EQ(impression(0.25), std::vector<std::string>{"cumulativeRevenueGreaterThan100"});
  EXPECT_TRUE(impression(0.25).empty()) << "a crossed threshold is not crossed again";
  EXPECT_DOUBLE_EQ(Garvik::CumulativeRevenue(), 1.25);
  // The attribution side gets the revenue event and the count event of each crossing.
  std::size_t counts = 0;
  // Adds 1 for a call that does not mention revenue, which singles out the count events. The four
  // crossings above (50, 100, 200 and 100 again) give the minimum of 4.
  for (const auto& call : CallsOf("adjust", "trackEvent")) counts += call.dump().find("revenue") == std::string::npos;
  EXPECT_GE(counts, 4u);
}

TEST_F(AdReportingTest, TheSameRevenueTwiceIsReportedAsADuplicateAndStillCounted) {
  const AdRecord ad = Ad("banner-main");
  const AdRevenueRecord revenue = Revenue(0.0004);
  Sent();
  GarvikUtility::ProcessAndSendRevenueData(ad, revenue, nullptr, nullptr, nullptr);
  // A new record with the same amount, so duplicates are recognized by value and not by object.
  GarvikUtility::ProcessAndSendRevenueData(ad, Revenue(0.0004), nullptr, nullptr, nullptr);
  GarvikUtility::ProcessAndSendRevenueData(Ad("banner-main", "Other"), Revenue(0.0004), nullptr, nullptr, nullptr);
  const auto errors = CallsOf("analytics", "LogEvent");
  std::vector<json> duplicates;
  for (const auto& event : errors)
    if (event["name"] == "ad_error_data") duplicates.push_back(event["parameters"]);
  ASSERT_EQ(duplicates.size(), 1u) << "another network is no duplicate";
  EXPECT_EQ(duplicates[0][5]["value"], "RevenueDuplicate");
  EXPECT_TRUE(duplicates[0][6]["value"].get<std::string>().ends_with("|0.0004"));
  // All three reports count, the duplicate included: 3 * 0.0004 = 0.0012.
  EXPECT_NEAR(Garvik::CumulativeRevenue(), 0.0012, 1e-12);
}

TEST_F(AdReportingTest, LoadsAndErrorsAreSentWithTheirParametersInOrder) {
  const AdRecord ad = Ad("inter-main");
  ad->Tag = "win";
  ad->WaterfallLatency = 420;
  GarvikUtility::SendAdData(ad);
  auto error = std::make_shared<AdErrorDTO>();
  error->OpType = AdOpError::Load;
  error->Reason = "204";
  GarvikUtility::SendAdErrorData(ad, error);
  Frames(2);
  const auto events = CallsOf("analytics", "LogEvent");
  ASSERT_GE(events.size(), 2u);
  // The load was sent before the error, so they are the last two events in that order, whatever
  // start-up sent before them.
  const json& loaded = events[events.size() - 2];
  EXPECT_EQ(loaded["name"], "inter_loaded");
  std::vector<std::string> names;
  for (const auto& p : loaded["parameters"]) names.push_back(p["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "ad_tag",
                                             "ad_loading_duration", "ad_waterfall_latency"}));
  // Parameters are found by position: index 6 is the waterfall latency in the list above, and it
  // must go out as an integer.
  EXPECT_EQ(loaded["parameters"][6]["type"], "int64");
  EXPECT_EQ(events.back()["name"], "ad_error_data");
  EXPECT_EQ(events.back()["parameters"][5]["value"], "Load");
  EXPECT_EQ(events.back()["parameters"][6]["value"], "204");
}

}  // namespace
}  // namespace tessarel
