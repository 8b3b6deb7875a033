// The game's entry to ads: rewarded requests behind the waiting popup with their delayed callbacks, one request at a
// time, interstitial placements, the level-based cooldown and the banner's force-hide.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/ui_manager.h"
#include "engine/templates/template_library.h"
#include "sdk/settings.h"

namespace tessarel {
namespace {

using testing::AdsTest;

// Drives AdsManager against scripted ad answers and checks both what the caller hears back and
// what the call log recorded. The fixture supplies a template library, a canvas tagged as the UI
// root and a UIManager, so that the fail popup can be looked up in the scene. A test calls Start,
// often waits for an ad to load, then makes its request through Ads(). Results arrive over later
// frames, so the tests run frames with RunUntil or Frames before checking them.
class AdsManagerTest : public AdsTest {
 protected:
  AdsManagerTest() : library(PackagedContentFolder()) {
    TemplateLibrary::SetInstance(&library);
    canvas.MakeRect();
    canvas.SetTag("UIRoot");
    scene.CreateRoot("UIManager").Add<UIManager>();
  }
  // SetInstance holds a pointer to the member `library`. This body runs before the members are
  // destroyed, so the pointer is withdrawn while the library still exists.
  ~AdsManagerTest() override { TemplateLibrary::SetInstance(nullptr); }

  // Initialize runs on every call, so a test that uses Ads() several times also repeats the
  // initialization and relies on that changing nothing.
  AdsManager& Ads() {
    AdsManager& ads = *AdsManager::Instance();
    ads.Initialize(nullptr);
    return ads;
  }

  /// The placements of the ad-action events sent so far, as "name:placement".
  std::vector<std::string> Actions() {
    std::vector<std::string> found;
    for (const auto& call : CallsOf("analytics", "LogEvent")) {
      const std::string name = call["name"];
      // Other analytics events are skipped. The placement is read by position, so it has to stay
      // the first parameter of both events.
      if (name == "ad_requested" || name == "ad_watched")
        found.push_back(name + ":" + call["parameters"][0]["value"].get<std::string>());
    }
    return found;
  }

  // Being active is not enough: the popup's Root must also be scaled past half its width. A popup
  // that is open but still scaled down counts as not showing its message.
  bool PopupShowsItsMessage() {
    const Node* popup = canvas.FindDescendant("AdFailMessageBoxController");
    if (!popup || !popup->IsActiveInHierarchy()) return false;
    const Node* root = popup->Find("Root");
    return root && root->localScale().x > 0.5f;
  }

  TemplateLibrary library;
  Node& canvas = scene.CreateRoot("Canvas");
};

TEST_F(AdsManagerTest, AWatchedVideoPaysItsCallerAQuarterSecondLater) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }));
  int paid = 0;
  Ads().WatchRewarded([&] { ++paid; }, [] { FAIL() << "it was watched"; }, RwType::LuckyWheel);
  EXPECT_FALSE(PopupShowsItsMessage());
  // The request stays pending after the video has closed, until its delayed callback has run.
  // Waiting for both conditions is what makes the exact count of one payment below valid.
  ASSERT_TRUE(
      RunUntil([] { return !Garvik::RewardedVideo().IsShowing() && !AdsManager::Instance()->IsRewardedPending(); }));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(FirstCallOf("applovin", "show")["placement"], "LuckyWheel");
  // The extra frames give a late event or a late popup the chance to appear before the final
  // checks.
  Frames(20);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"ad_requested:LuckyWheel", "ad_watched:LuckyWheel"}));
  EXPECT_FALSE(PopupShowsItsMessage());
}

// With a unit that never fills, the request is held for a while before it fails. Ten frames in,
// onFail has not run; later it runs and the popup shows its message. The request event is sent
// even though no video plays.
TEST_F(AdsManagerTest, NoVideoWithinASecondShowsTheMessageAndCallsOnFail) {
  Start("answers: {applovin: {units: {rewarded-main: {fill: never}}}}\n");
  int failed = 0;
  Ads().WatchRewarded([] { FAIL() << "nothing played"; }, [&] { ++failed; }, RwType::Hint);
  Frames(10);
  EXPECT_EQ(failed, 0) << "it waits a second first";
  ASSERT_TRUE(RunUntil([&] { return failed == 1; }, 3));
  ASSERT_TRUE(RunUntil([this] { return PopupShowsItsMessage(); }, 2));
  EXPECT_EQ(Actions(), std::vector<std::string>{"ad_requested:Hint"}) << "no watched event";
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstKeepsItsReward) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::RewardedVideo().IsLoaded(); }));
  std::vector<std::string> outcomes;
  Ads().WatchRewarded([&] { outcomes.push_back("first paid"); }, [&] { outcomes.push_back("first failed"); },
                      RwType::WinClaim);
  Ads().WatchRewarded([&] { outcomes.push_back("second paid"); }, [&] { outcomes.push_back("second refused"); },
                      RwType::OpenGift);
  // Two outcomes are awaited, one for each request. The refusal comes first because it does not
  // wait for the video, and the single show call proves that the second request never reached the
  // SDK.
  ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"second refused", "first paid"}));
  EXPECT_EQ(CallsOf("applovin", "show").size(), 1u);
}

TEST_F(AdsManagerTest, AFailedDisplayPaysNothingLoadsAgainAndLeavesTheNextRequestFree) {
  // The cap is written to the configuration file before Start boots the module. At 0 it lets the
  // first interstitial be tried right after the start.
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Start("answers: {applovin: {units: {inter-main: {display: fail}, rewarded-main: {display: fail}}}}\n");
  const auto bothLoaded = [] { return Garvik::Interstitial().IsLoaded() && Garvik::RewardedVideo().IsLoaded(); };
  ASSERT_TRUE(RunUntil(bothLoaded));
  int interFailed = 0, aborted = 0, closed = 0;
  Garvik::Interstitial().Events().FailedToShow.Add([&] { ++interFailed; });
  Garvik::RewardedVideo().Events().Closed.Add([&](bool) { ++closed; });
  Ads().WatchInterstitial(IntersType::BeforeWin);
  Ads().WatchRewarded([] { FAIL() << "nothing was shown"; }, [&] { ++aborted; }, RwType::X2Hint);
  ASSERT_TRUE(RunUntil([&] { return interFailed == 1 && aborted == 1; }, 3));
  // A display that fails raises FailedToShow but not Closed, so code that waits for Closed alone
  // would never hear of the failure.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(Ads().LastRequestedInter(), IntersType::None);
  EXPECT_TRUE(Garvik::Banner().IsShowing()) << "nothing covered the banner";
  // The casts give both ads one pointer type, which the braced list needs to deduce its element
  // type.
  for (const IAdFullScreen* ad : {static_cast<const IAdFullScreen*>(&Garvik::Interstitial()),
                                  static_cast<const IAdFullScreen*>(&Garvik::RewardedVideo())}) {
    ASSERT_NE(ad->ErrorData(), nullptr);
    EXPECT_EQ(ad->ErrorData()->OpType, AdOpError::Display);
    EXPECT_NE(ad->ErrorData()->Reason, "204");
  }
  std::size_t displayErrors = 0;
  // The name is tested first, so the sixth parameter is read only from ad_error_data events. Each
  // match adds 1, and one failure per ad format gives 2.
  for (const auto& call : CallsOf("analytics", "LogEvent"))
    displayErrors += call["name"] == "ad_error_data" && call["parameters"][5]["value"] == "Display";
  EXPECT_EQ(displayErrors, 2u);
  // Both units load again after the failure, and the failure ended the request: the next one plays.
  ASSERT_TRUE(RunUntil(bothLoaded));
  const auto loads = Loads();
  // Two loads per unit are the one before the failed display and the one after it.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "inter-main"), 2);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "rewarded-main"), 2);
  // An empty answer for the units removes both scripted display failures, so the next rewarded
  // request can play to its end.
  sdk::Settings::SetAnswer("applovin", "units", "{}");
  int paid = 0;
  Ads().WatchRewarded([&] { ++paid; }, [] { FAIL() << "the second video plays"; }, RwType::X2Hint);
  ASSERT_TRUE(RunUntil([&] { return paid == 1; }, 20));
}

TEST_F(AdsManagerTest, InterstitialPlacementIsReportedWhenShownAndForgottenWhenCapped) {
  Set("GarvikConfig", "FirstInterstitialShowCap", "0");
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Interstitial().IsLoaded(); }));
  int shown = 0;
  AdsManager::OnInterstitialShownEvent.Add([&] { ++shown; });
  Ads().WatchInterstitial(IntersType::BeforeWin);
  // The placement is remembered from the request until the shown event, which clears it. A request
  // refused by the cooldown clears it at once.
  EXPECT_EQ(Ads().LastRequestedInter(), IntersType::BeforeWin);
  ASSERT_TRUE(RunUntil([&] { return shown == 1; }));
  EXPECT_EQ(Ads().LastRequestedInter(), IntersType::None);
  ASSERT_TRUE(RunUntil([] { return !Garvik::Interstitial().IsShowing(); }));
  Ads().WatchInterstitial(IntersType::AfterWin);  // the 60 s cooldown runs
  EXPECT_EQ(Ads().LastRequestedInter(), IntersType::None);
  Frames(5);
  // The capped AfterWin request still sends ad_requested; only ad_watched is missing.
  EXPECT_EQ(Actions(),
            (std::vector<std::string>{"ad_requested:BeforeWin", "ad_watched:BeforeWin", "ad_requested:AfterWin"}));
}

TEST_F(AdsManagerTest, TheLevelTableSetsTheInterstitialCooldown) {
  Start();
  AdsManager& ads = Ads();
  AdmostRemoteConfig& remote = RemoteConfigManager::AdmostConfig();
  struct Case {
    const char* table;
    int level;
    std::int32_t cap;
  };
  // 45 is not expected by any case, so the first case can pass only if the table really changed
  // the cap.
  remote.interstitialShowCap = 45;
  // A table is a list of level,cap pairs in any order, and the highest level reached decides:
  // level 25 passes 5 and 20 but not 50, giving 60. Level 4 is below every level in its table, and
  // its 90 equals the cap left by the case before. Spaces and a plus sign are accepted, and the
  // pair `x,60` is dropped, so level 7 gets 40.
  for (const Case& c : {Case{"5,30,20,60,50,90", 25, 60}, Case{"50,90,5,30,20,60", 50, 90},
                        Case{"50,90,5,30,20,60", 4, 90}, Case{" 5 , +40 ,x,60", 7, 40}}) {
    SCOPED_TRACE(c.table);
    ads.ImportEngagedLevelCapString(std::string(c.table));
    ads.CheckEngagedLevelCap(c.level);
    EXPECT_EQ(remote.interstitialShowCap, c.cap);
    EXPECT_EQ(Garvik::Config()->InterstitialShowCap, c.cap);
  }
  // Faulty tables leave the one in use; an absent or empty one clears it.
  ads.ImportEngagedLevelCapString(std::string("5,30,20"));
  ads.ImportEngagedLevelCapString(std::string("5,30,5,60"));
  // The entry that remains is level 5 with cap 40, from the last case above. The first faulty
  // table has an unpaired number and the second repeats level 5.
  EXPECT_EQ(ads.LevelCaps().size(), 1u);
  EXPECT_EQ(LinesWith("engagedLevelCap input format is faulty.").size(), 1u);
  ads.ImportEngagedLevelCapString(std::nullopt);
  EXPECT_TRUE(ads.LevelCaps().empty());
}

TEST_F(AdsManagerTest, ForceHiddenBannersStayHidden) {
  Start();
  ASSERT_TRUE(RunUntil([] { return Garvik::Banner().IsShowing(); }));
  std::vector<float> heights;
  AdsManager::OnBannerHeightChange.Add([&](float h) { heights.push_back(h); });
  // Called for its initialization alone, before the static force-hide switch is used.
  Ads();
  AdsManager::SetIsBannerForcedHidden(true);
  EXPECT_FALSE(Garvik::Banner().IsShowing());
  Ads().ShowBanner();
  EXPECT_FALSE(Garvik::Banner().IsShowing()) << "shown and hidden again at once";
  // Both reports are 0, so listeners never hear a real height while the banner is forced hidden,
  // even though ShowBanner was called.
  EXPECT_EQ(heights, (std::vector<float>{0, 0}));
  AdsManager::SetIsBannerForcedHidden(false);
  Ads().ShowBanner();
  EXPECT_TRUE(Garvik::Banner().IsShowing());
  EXPECT_FALSE(Ads().IsAdReady("rewarded"));
}

}  // namespace
}  // namespace tessarel
