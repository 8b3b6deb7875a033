// The lifetime ad revenue: milestones raised once, in order, on the stored 32-bit total.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "commerce/revenue/cpm_event_controller.h"
#include "device/device_fixture.h"
#include "engine/storage/preferences.h"

namespace tessarel::testing {
namespace {

// Feeds impressions to CpmEventController and records every milestone event it raises. An eCPM is
// counted in cents per thousand impressions, so one impression adds eCPM / 100000 dollars to the
// total kept in the preferences. The tests start from a chosen stored total, or from none, and
// compare the events with this ascending list. The last test checks the conversion and the
// plausibility limit without a device fixture.
constexpr std::array<float, 8> kMilestones{0.01f, 0.03f, 0.05f, 0.1f, 0.2f, 0.5f, 1.0f, 2.0f};

class CpmEventTest : public DeviceTest {
 protected:
  // The event is static and outlives the test, while the handler captures `this`. The destructor
  // therefore clears the handlers before `raised` goes away.
  CpmEventTest() {
    CpmEventController::OnCpmCumulativeThresholdPassed().Add(
        [this](float threshold, double total) { raised.emplace_back(threshold, total); });
  }
  ~CpmEventTest() override { CpmEventController::OnCpmCumulativeThresholdPassed().Clear(); }
  void Store(float total) { preferences->SetFloat(EventConstants::PlayerPrefsCPMCumulative, total); }

  std::vector<std::pair<float, double>> raised;
};

TEST_F(CpmEventTest, AMilestoneIsReachedWhenTheStoredTotalEqualsIt) {
  Store(0.009f);
  // An eCPM of 100 adds 0.001 to the stored 0.009, which lands on 0.01. Reaching a milestone
  // exactly is enough, and the event's total is the 32-bit value widened to double, not the double
  // 0.01.
  CpmEventController::ProcessCumulativeEcpm(100, kMilestones);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].first, 0.01f);
  EXPECT_EQ(raised[0].second, static_cast<double>(0.01f));
  EXPECT_EQ(CpmEventController::CumulativeRevenue(), 0.01f);

  // The total moves on to about 0.011, still below the next milestone at 0.03.
  CpmEventController::ProcessCumulativeEcpm(100, kMilestones);
  EXPECT_EQ(raised.size(), 1u) << "a milestone passed is not raised again";
}

TEST_F(CpmEventTest, OneRichImpressionRaisesEveryMilestoneInOrderWithTheSameTotal) {
  // 300000 is worth 3 dollars, above the last milestone of 2. Each event carries the final total
  // of 3.0, not the milestone it passed.
  CpmEventController::ProcessCumulativeEcpm(3 * 100000, kMilestones);
  ASSERT_EQ(raised.size(), kMilestones.size());
  for (std::size_t i = 0; i < raised.size(); ++i) {
    EXPECT_EQ(raised[i].first, kMilestones[i]);
    EXPECT_EQ(raised[i].second, 3.0);
  }
}

TEST_F(CpmEventTest, PastTheLastMilestoneTheTotalStillGrowsAndNothingIsRaised) {
  Store(2.5f);
  // 50000 adds 0.5 to the stored 2.5.
  CpmEventController::ProcessCumulativeEcpm(50000, kMilestones);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(CpmEventController::CumulativeRevenue(), 3.0f);
}

TEST(CpmEventUtilityTest, ConvertsAndRefusesImplausibleEcpm) {
  EXPECT_DOUBLE_EQ(CpmEventUtility::EcpmToRevenueUsd(250), 0.0025);
  EXPECT_DOUBLE_EQ(CpmEventUtility::RevenueUsdToEcpm(0.0025), 250);
  std::string reported;
  Util::OnException = [&](const std::exception& e, const std::string& sender) { reported = sender + ": " + e.what(); };
  EXPECT_TRUE(CpmEventUtility::IsEcpmInDollarAcceptable(2500));
  EXPECT_TRUE(reported.empty());
  // The limit itself is accepted; anything above it is refused and reported through OnException.
  EXPECT_FALSE(CpmEventUtility::IsEcpmInDollarAcceptable(2500.5));
  EXPECT_EQ(reported, "CpmEventUtility: Ecpm > 2500 events are not supported.");
  // The handler refers to the local `reported`, so it must be removed before the test returns.
  Util::OnException = nullptr;
}

}  // namespace
}  // namespace tessarel::testing
