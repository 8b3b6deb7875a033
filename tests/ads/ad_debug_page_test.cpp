// The ad module's debug page and the overlay that draws what the ad stand-in shows.
#include <gtest/gtest.h>

#include "ads/ad_overlay.h"
#include "ads/ads_fixture.h"
#include "engine/templates/template_library.h"
#include "sdk/applovin.h"

namespace tessarel {
namespace {

using testing::AdsTest;

const DebugRow* Row(const DebugPage& page, std::string_view label) {
  for (const DebugRow& row : page.rows())
    if (row.label == label) return &row;
  return nullptr;
}

// Only for rows whose value is a string; std::get throws on another type, which is why the
// cooldown row is read as a float.
std::string Text(const DebugRow& row) { return std::get<std::string>(row.get()); }

TEST_F(AdsTest, TheDebugPageShowsEachFormatsLastRecordAndPassesTheTestTag) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Start();
  // Built once, before an ad has arrived: the rows read their values when asked, so the same page
  // later shows the loaded ads.
  const DebugPage& page = GarvikDebugger::Instance().BuildPage();
  ASSERT_NE(Row(page, "ApplovinMediationService"), nullptr);
  EXPECT_EQ(Text(*Row(page, "BannerSource")), "") << "nothing reported yet";
  EXPECT_EQ(Text(*Row(page, "InterstitialEcpmEventThresholds")), "100,500,1000");
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsLoaded() && Garvik::Banner().IsShowing(); }));
  Frames(3);
  EXPECT_EQ(Text(*Row(page, "InterstitialId")), "inter-main");
  EXPECT_FALSE(Text(*Row(page, "BannerRevenue")).empty()) << "the shown banner was paid for";
  EXPECT_EQ(std::get<float>(Row(page, "InterstitialCooldown")->get()), 0.0f) << "never negative";
  // One tag is set for both buttons, so the two shows below differ only in what each format does
  // with it.
  Row(page, "TestTag")->set(std::string("probe"));
  Row(page, "InterstitialShow")->press();
  Frames(2);
  EXPECT_EQ(CallsOf("applovin", "show").back()["placement"], nullptr) << "interstitials drop their tag";
  ASSERT_TRUE(RunUntil([] { return !Garvik::Interstitial().IsShowing() && Garvik::RewardedVideo().IsLoaded(); }));
  Row(page, "RewardedVideoShow")->press();
  Frames(2);
  EXPECT_EQ(CallsOf("applovin", "show").back()["placement"], "probe");
  ASSERT_TRUE(RunUntil([this] { return !LinesWith("Rewarded Video watched").empty(); }));
  EXPECT_EQ(Row(page, "AppOpenRetryAttempt")->sortPriority, 400);
  EXPECT_EQ(Row(page, "IsLoaded")->sortPriority, 407) << "app-open rows mostly carry no name";
}

class AdOverlayTest : public AdsTest {
 protected:
  // TemplateLibrary keeps a bare pointer to this member, so the destructor clears it before the
  // library is destroyed.
  AdOverlayTest() : library(PackagedContentFolder()) { TemplateLibrary::SetInstance(&library); }
  ~AdOverlayTest() override { TemplateLibrary::SetInstance(nullptr); }

  const Node* Overlay(std::string_view name) const {
    const Node* root = scene.Find("[AdOverlay]");
    return root ? root->FindDescendant(name) : nullptr;
  }
  // A missing overlay or node counts as not shown, so this can be polled before the overlay
  // exists.
  bool Shows(std::string_view name) const {
    const Node* node = Overlay(name);
    return node && node->IsActiveInHierarchy();
  }

  TemplateLibrary library;
};

TEST_F(AdOverlayTest, TheBannerStandsInItsStripAndARewardedVideoClosedEarlyPaysNothing) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing() && Garvik::RewardedVideo().IsLoaded(); }));
  Frames(3);
  EXPECT_TRUE(Shows("Banner"));
  EXPECT_FALSE(Shows("Full"));
  int paid = 0, aborted = 0;
  Garvik::RewardedVideo().Show([&] { ++paid; }, [&] { ++aborted; }, "spin");
  ASSERT_TRUE(RunUntil([this] { return Shows("Full"); }));
  EXPECT_FALSE(Shows("Banner")) << "nothing shows through a full-screen ad";
  EXPECT_TRUE(Shows("Close")) << "a rewarded video can always be left";
  sdk::Applovin::Get().CloseFullScreen();
  ASSERT_TRUE(RunUntil([&] { return aborted == 1; }));
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(RunUntil([this] { return !Shows("Full") && Shows("Banner"); }));
}

}  // namespace
}  // namespace tessarel
