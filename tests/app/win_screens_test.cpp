// The level end: the success, fail and skip overlay, the win page with its progress, claims and gacha, and the
// reward fly-in, played from their shipped templates.
#include <gtest/gtest.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/game_screen.h"
#include "app/screens/win/gacha_controller.h"
#include "app/screens/win/reward_animation.h"
#include "app/screens/win/success_fail_controller.h"
#include "app/screens/win/win_panel.h"
#include "app/screens/win/win_panel_parts.h"
#include "app/screens/win/win_progress_helper.h"
#include "commerce/cross_promo_cards.h"
#include "core/extensions/preferences_ext.h"
#include "device/device_fixture.h"
#include "device/screens/message_boxes.h"
#include "device/screens/splash.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/main_screen.h"

namespace tessarel::testing {
namespace {

// Supplies what the screens here need: a tagged canvas to hang under, a way to mount a template
// and open it, and a look into the stored preferences. Values given to WriteConfig are written
// before the screen is opened, so they are in place whenever a controller reads them.
class WinScreensTest : public DeviceTest {
 protected:
  WinScreensTest() {
    canvas = &scene.CreateRoot("Canvas");
    canvas->SetTag("UIRoot");
  }

  /// A shipped screen, mounted under the canvas as the state machine would, and opened.
  template <class T>
  T& OpenScreen(const std::string& name) {
    Node& node = canvas->Adopt(templates.Instantiate(scene, "screens/" + name));
    // The node goes off and on again so that the controller is activated right before Open(), as
    // it would be for a real switch. T has to sit on the template's root node, because it is
    // looked up there and nowhere deeper.
    node.SetActive(false);
    T& controller = *node.Get<T>();
    node.SetActive(true);
    controller.Open();
    return controller;
  }

  // A missing key reads as false, so a true result proves that the code under test wrote it.
  bool Pref(const std::string& key) { return PreferencesExt::GetBool(*preferences, key, false); }

  Node* canvas = nullptr;
};

// --- the overlay ---------------------------------------------------------------------------------------------------

TEST(SuccessTimeTest, TheSuccessPanelStaysAtLeastHalfASecond) {
  // The first pair is spelled out because the compiler cannot deduce the list's type from bare
  // braces. Values below 500 ms are raised to the minimum, as with 499, which gives 0.5 and not
  // 0.499, while longer ones are only turned into seconds.
  for (const auto& [ms, seconds] : {std::pair{0, 0.5f}, {300, 0.5f}, {499, 0.5f}, {1500, 1.5f}, {2750, 2.75f}}) {
    EXPECT_FLOAT_EQ(SuccessFailController::SuccessTime(ms), seconds) << ms;
  }
}

TEST_F(WinScreensTest, AWinShowsItsPanelLockedThenContinuesOnceAndCloses) {
  // The frame counts in these tests work out at a tenth of a second each. A stay of 1200 ms is
  // therefore still running after 11 frames and over after 13.
  WriteConfig("AdmostRemoteConfig", "successStaysFor: 1200\n");
  auto& overlay = OpenScreen<SuccessFailController>("SuccessFailController");
  int continued = 0;
  overlay.SetWin([&] { ++continued; });
  WinFailView& view = *overlay.View();
  EXPECT_TRUE(view.winPanel->activeSelf());
  EXPECT_FALSE(view.failPanel->activeSelf());
  EXPECT_TRUE(view.backgroundBlocker->activeSelf());
  Frames(11);
  EXPECT_EQ(continued, 0);
  Frames(2);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(view.backgroundBlocker->activeSelf());
  EXPECT_FALSE(view.ContentRoot->activeSelf());
  // The extra frames would reveal a continuation that fires again on a later update.
  Frames(20);
  EXPECT_EQ(continued, 1);
}

TEST_F(WinScreensTest, AMapFailureLeavesTheLevelUnlockedAndASkipShowsNoPanel) {
  auto& overlay = OpenScreen<SuccessFailController>("SuccessFailController");
  WinFailView& view = *overlay.View();
  // The continuation is empty here, so the overlay has to run its course without one to call.
  // Passing false is what keeps the blocker off, and eight frames later nothing is pending any
  // more.
  overlay.SetFail({}, false);
  EXPECT_TRUE(view.failPanel->activeSelf());
  EXPECT_FALSE(view.backgroundBlocker->activeSelf());
  Frames(8);
  EXPECT_FALSE(overlay.IsPending());

  int skipped = 0;
  // Opened again before its second use, as the overlay finished its first run above. A skip still
  // blocks touches, although neither panel is there to be seen.
  overlay.Open();
  overlay.SetSkip([&] { ++skipped; });
  EXPECT_FALSE(view.winPanel->activeSelf());
  EXPECT_FALSE(view.failPanel->activeSelf());
  EXPECT_TRUE(view.backgroundBlocker->activeSelf());
  Frames(3);
  EXPECT_EQ(skipped, 1);
}

TEST_F(WinScreensTest, AFailureAfterTheLevelEndedCannotDropTheWinPage) {
  auto& overlay = OpenScreen<SuccessFailController>("SuccessFailController");
  int won = 0;
  int failed = 0;
  overlay.SetWin([&] { ++won; });
  Frames(3);
  // The failure arrives three frames into the win's wait. It must neither swap the panels nor
  // replace the stored continuation, otherwise the win page would never open.
  overlay.SetFail([&] { ++failed; }, true);
  EXPECT_TRUE(overlay.View()->winPanel->activeSelf());
  Frames(20);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(failed, 0);
}

// The overlay holds one continuation at a time. The second SetWin comes in the middle of the first
// wait, and the later frames are long enough for both to have fired if the first had been kept.
TEST_F(WinScreensTest, ANewWinReplacesTheEarlierContinuationAndDestroyingDropsIt) {
  auto& overlay = OpenScreen<SuccessFailController>("SuccessFailController");
  int first = 0;
  int second = 0;
  overlay.SetWin([&] { ++first; });
  Frames(5);
  overlay.SetWin([&] { ++second; });
  Frames(20);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  overlay.Open();
  overlay.SetWin([&] { ++first; });
  // From here on the overlay reference is dead and is not used again. The counter was still 0 from
  // the first half, so a callback that outlived its node would show up in it.
  overlay.node().Destroy();
  Frames(20);
  EXPECT_EQ(first, 0);
}

// --- progress and rewards ------------------------------------------------------------------------------------------

TEST(WinRewardTest, TheRewardScalesWithTheRemoteGiftBaseInQuartersOfAHundred) {
  struct Case {
    // The gift before scaling, the gift base from the remote config, and the amount that must come
    // out.
    int expected, base, reward;
  };
  // The rows fit expected * base / 75, cut down to a multiple of 25. For 100 at base 50 that is
  // 66.7, so 50; for 125 at base 100 it is 166.7, so 150 and not the nearer 175. A base of 75
  // leaves the gift as it is.
  for (const Case& c : {Case{75, 50, 50},
                        {100, 50, 50},
                        {125, 50, 75},
                        {150, 50, 100},
                        {75, 75, 75},
                        {150, 75, 150},
                        {75, 100, 100},
                        {100, 100, 125},
                        {125, 100, 150},
                        {150, 100, 200}}) {
    EXPECT_EQ(WinProgressHelper::UpdateReward(c.expected, c.base), c.reward) << c.expected << " at " << c.base;
  }
  // The draw picks the gift before scaling. 0.95 still belongs to 125 and only a draw above it
  // reaches 150, so the comparison at that edge must include the edge itself.
  for (const auto& [x, gift] : {std::pair{0.0f, 75}, {0.5f, 75}, {0.75f, 100}, {0.95f, 125}, {0.96f, 150}}) {
    EXPECT_EQ(WinProgressHelper::ExpectedGift(x), gift) << x;
  }
}

TEST_F(WinScreensTest, EveryFifthLevelEarnsItsGiftUntilItIsClaimed) {
  // The random source is passed in and fixed at 0.96, which selects the largest gift, so the
  // amounts below do not vary between runs.
  WinProgressHelper helper([] { return 0.96f; });
  int earned = 0;
  helper.SetProgressBar(3, earned);
  // Level 3 is three of the five steps, so 0.6. The second argument is an output: it receives the
  // amount on offer, which is 50 when there is no gift.
  EXPECT_FLOAT_EQ(helper.ProgressAmount(), 0.6f);
  EXPECT_EQ(earned, 50);
  EXPECT_FALSE(helper.IsAnyGiftEarned());

  helper.SetProgressBar(5, earned);
  EXPECT_FLOAT_EQ(helper.ProgressAmount(), 1.0f);
  EXPECT_TRUE(helper.giftEarnedBool);
  EXPECT_TRUE(helper.IsGiftUiActive());
  // Level 5 pays 50 in spite of the high draw. Level 10 sets the other flag and pays 100, which is
  // what UpdateReward makes of a 150 gift at a base of 50.
  EXPECT_EQ(earned, 50);

  WinProgressHelper later([] { return 0.96f; });
  later.SetProgressBar(10, earned);
  EXPECT_TRUE(later.giftEarnedBoolHigherLevels);
  EXPECT_EQ(earned, 100);

  // The claim is stored under the level's number, so a helper created later finds it. The bar
  // stays full, but the gift is gone and the amount falls back to 50.
  WinPanelController::SetRewardClaimed(10);
  EXPECT_TRUE(Pref("rewardClaimed10"));
  WinProgressHelper again;
  again.SetProgressBar(10, earned);
  EXPECT_FLOAT_EQ(again.ProgressAmount(), 1.0f);
  EXPECT_FALSE(again.IsAnyGiftEarned());
  EXPECT_FALSE(again.IsGiftUiActive());
  EXPECT_EQ(earned, 50);
}

// --- the gacha -----------------------------------------------------------------------------------------------------

TEST_F(WinScreensTest, TheGachaPinSweepsBackAndForthAndStopsOnItsSegment) {
  // The gacha is mounted on its own from its kit template, without a win page, so the test starts
  // and stops it directly.
  Node& node = canvas->Adopt(templates.Instantiate(scene, "kit/win/gacha"));
  GachaController& gacha = *node.Get<GachaController>();
  std::vector<int> claims;
  gacha.OnGachaClaim.Add(gacha.LifeToken(), [&](int reward) { claims.push_back(reward); });
  gacha.StartGacha(25, 0.5f);
  EXPECT_FLOAT_EQ(gacha.Angle(), -60.0f);  // the first sweep starts at the last threshold
  // The sweep from -60 to 60 lasts half a second, so a quarter of a second puts the pin in the
  // middle. The middle segment pays five times the base: 25 * 5 = 125.
  Frames(1, 0.25);
  EXPECT_NEAR(gacha.Angle(), 0.0f, 1e-3);
  EXPECT_EQ(gacha.LastReward(), 125);
  EXPECT_EQ(node.Find("Stop/Face/Reward")->Get<ui::Label>()->text(), "+125");

  // Away from the middle the factor drops to three and then to two, giving 75 and 50. The segments
  // mirror each other, so the sign of the angle does not matter.
  for (const auto& [angle, reward] : {std::pair{60.0f, 50}, {40.0f, 50}, {30.0f, 75}, {-20.0f, 75}, {-59.0f, 50}}) {
    EXPECT_EQ(gacha.RewardAt(angle), reward) << angle;
  }

  gacha.StopGecha();
  // The second stop must do nothing. Otherwise one spin would be paid out twice and the count
  // would reach 2.
  gacha.StopGecha();
  EXPECT_EQ(claims, std::vector<int>{125});
  EXPECT_EQ(gacha.GachaClaimCount(), 1);
  EXPECT_FALSE(gacha.stopButton->interactable());
  const float stoppedAt = gacha.Angle();
  Frames(3, 0.1);
  EXPECT_FLOAT_EQ(gacha.Angle(), stoppedAt);

  // Restoring takes the claim back and sets the pin moving again, which is how a stopped gacha
  // becomes usable for another spin.
  gacha.RestoreGachaClaim();
  EXPECT_EQ(gacha.GachaClaimCount(), 0);
  Frames(1, 0.1);
  EXPECT_NE(gacha.Angle(), stoppedAt);
}

// --- the win page --------------------------------------------------------------------------------------------------

class WinPageTest : public WinScreensTest {
 protected:
  // The level is given after the page is open, since ShowLevel fills a view that Open() has
  // already brought up.
  WinPanelController& OpenPage(int levelNo) {
    auto& page = OpenScreen<WinPanelController>("WinPanelController");
    page.ShowLevel(levelNo);
    return page;
  }
  // An empty reference counts as not shown. Only the node's own switch is read, so the answer does
  // not depend on whether a parent is hidden.
  static bool Shown(const Ref<Node>& node) { return node && node->activeSelf(); }
  template <class T>
  static bool Shown(const Ref<T>& component) {
    return component && component->node().activeSelf();
  }
  // Tells whether a delayed group has started to appear. A group can be Shown, with its node
  // switched on, for seconds before this turns true, so the tests check the two separately.
  static bool Opening(const Ref<DelayedView>& group) { return group->IsOpening() || group->IsOpen(); }
};

TEST_F(WinPageTest, AnOrdinaryLevelOffersItsClaimAndShowsNextAfterThreeSeconds) {
  // With the free claim on, the Next button waits for the claim instead of the clock, so it is
  // turned off to test the plain delay.
  WriteConfig("AdmostRemoteConfig", "freeWPClaimEnabled: false\n");
  auto& page = OpenPage(3);
  WinPanelView& view = *page.View();
  EXPECT_TRUE(Shown(view.CongratulatePanel));
  EXPECT_TRUE(Shown(view.ProgressBar));
  EXPECT_FALSE(Shown(view.GachaBar));
  EXPECT_EQ(view.ProgressBar->FillProgress->text(), "60%");
  EXPECT_EQ(page.Model().Get<std::int32_t>("RwClaimReward"), 50);
  EXPECT_EQ(view.RwClaimButtonController->rwRewardText->text(), "+50");
  EXPECT_TRUE(Shown(view.RwClaimButtonController->claimGroup));
  EXPECT_FALSE(Shown(view.RwClaimButtonController->openGiftGroup));
  EXPECT_TRUE(Shown(view.RwClaimButtonController->regularRwClaimBadge));
  EXPECT_TRUE(Shown(view.NoAdsNextButtonGroup));
  EXPECT_FALSE(Shown(view.NoThanksView));
  EXPECT_EQ(view.ButtonAreaRect->Size().y, page.regularButtonAreaHeight);
  // 29 frames make 2.9 seconds, just short of the delay, and three more carry it past 3 seconds.
  Frames(29);
  EXPECT_FALSE(Opening(view.NoAdsNextButtonGroup));
  Frames(3);
  EXPECT_TRUE(Opening(view.NoAdsNextButtonGroup));
  // By the time these six further seconds are over, the confetti must have switched itself off.
  Frames(60);
  EXPECT_FALSE(Shown(view.ConfettiParticle));
}

TEST_F(WinPageTest, AScreenOpenedOverThePageHoldsItsDelayUntilThePageIsBack) {
  WriteConfig("AdmostRemoteConfig", "freeWPClaimEnabled: false\n");
  auto& page = OpenPage(3);
  WinPanelView& view = *page.View();
  Frames(10);
  page.Close();  // the shop closes the top screen and stands over it
  Frames(50);
  page.Open();
  Frames(15);
  EXPECT_FALSE(Opening(view.NoAdsNextButtonGroup));
  Frames(8);
  EXPECT_TRUE(Opening(view.NoAdsNextButtonGroup));
}

// No config is written, so the free claim is on by default. Forty frames are well past the usual
// three seconds, which shows that Next is now held back by the unspent claim.
TEST_F(WinPageTest, TheFreeClaimIsSpentOnceAndOnlyThenDoesNextAppear) {
  auto& page = OpenPage(4);
  WinPanelView& view = *page.View();
  EXPECT_TRUE(page.Model().Get<bool>("IsFreeRwClaimEnabled"));
  EXPECT_TRUE(Shown(view.RwClaimButtonController->freeRwClaimBadge));
  Frames(40);
  EXPECT_FALSE(Opening(view.NoAdsNextButtonGroup));

  // Raising the button's event stands for a tap. One claim writes two preferences, the free claim
  // as spent for good and this level's reward as taken, and it also hides the claim button.
  view.RwClaimButtonController->rwClaimButton->clicked.Raise();
  EXPECT_TRUE(Pref(std::string(WinPanelController::PlayerPrefIsFreeRwClaimed)));
  EXPECT_TRUE(Pref("rewardClaimed4"));
  EXPECT_FALSE(page.Model().Get<bool>("IsFreeRwClaimEnabled"));
  EXPECT_FALSE(Shown(view.RwClaimButtonController));
  EXPECT_TRUE(page.Model().IsWatchedRewarded);
  Frames(3);
  EXPECT_TRUE(Opening(view.NoAdsNextButtonGroup));

  page.node().Destroy();
  Frames(1);
  // A new page on another level shows that the spent state comes from the preferences and not from
  // the page that was destroyed.
  auto& next = OpenPage(6);
  EXPECT_FALSE(next.Model().Get<bool>("IsFreeRwClaimEnabled"));
  EXPECT_TRUE(Shown(next.View()->RwClaimButtonController->regularRwClaimBadge));
}

// On a gift level the claim button changes to its gift look, and the button that appears late is
// the "no thanks" one in place of Next. The gacha stays away even though the config sets
// winpageRVVersion.
TEST_F(WinPageTest, AFifthLevelOffersItsGiftWithNoThanksAndNoGacha) {
  WriteConfig("AdmostRemoteConfig", "freeWPClaimEnabled: false\nwinpageRVVersion: 1\n");
  auto& page = OpenPage(5);
  WinPanelView& view = *page.View();
  EXPECT_FALSE(Shown(view.GachaBar));
  EXPECT_TRUE(Shown(view.ProgressBar));
  EXPECT_EQ(view.ProgressBar->FillProgress->text(), "100%");
  EXPECT_TRUE(Shown(view.RwClaimButtonController->openGiftGroup));
  EXPECT_FALSE(Shown(view.NoAdsNextButtonGroup));
  EXPECT_TRUE(Shown(view.NoThanksView));
  Frames(33);
  EXPECT_TRUE(Opening(view.NoThanksView));
}

TEST_F(WinPageTest, TheTwoSpinGachaDoublesItsBaseForTheSecondSpin) {
  WriteConfig("AdmostRemoteConfig", "winpageRVVersion: 2\nwinpageRVBaseReward: 20\n");
  auto& page = OpenPage(7);
  WinPanelView& view = *page.View();
  GachaController& gacha = *view.GachaBar;
  EXPECT_TRUE(Shown(view.GachaBar));
  EXPECT_FALSE(Shown(view.ProgressBar));
  EXPECT_FALSE(Shown(view.RwClaimButtonController));
  EXPECT_EQ(gacha.BaseReward(), 20);
  Frames(1, 0.25);
  gacha.stopButton->clicked.Raise();
  // The pin has had a quarter of a second, so it stands in the middle: 20 * 5 = 100. This first
  // spin also uses up the free claim, which is why the second one carries the regular badge.
  EXPECT_EQ(page.Model().Get<std::int32_t>("RwClaimReward"), 100);
  EXPECT_FALSE(page.Model().Get<bool>("IsFreeRwClaimEnabled"));
  // The second spin starts about one second after the first stop. After nine frames the gacha is
  // still idle, and after eleven it runs again on the doubled base of 40.
  Frames(9);
  EXPECT_FALSE(gacha.IsActive());
  Frames(2);
  EXPECT_TRUE(gacha.IsActive());
  EXPECT_EQ(gacha.BaseReward(), 40);
  EXPECT_TRUE(gacha.stopButton->interactable());
  EXPECT_TRUE(Shown(gacha.regularRwClaimBadge));
}

// Level 20 is also a multiple of five, yet no progress bar appears: the big promotion takes
// precedence over both the gift and the gacha, and it brings its own height for the button area.
TEST_F(WinPageTest, TheBigCrossPromotionTakesTheCongratulationsPlace) {
  WriteConfig("AdmostRemoteConfig", "crossPromoTestEnabled: true\nwinpageRVVersion: 1\n");
  // The test rule picks among the promoted games: the two it alternates must exist.
  WriteConfig("FirebaseRemoteConfig", R"(CrossPromoGames: '{"Games":[{"Name":"One"},{"Name":"Two"}]}')");
  auto& page = OpenPage(20);
  WinPanelView& view = *page.View();
  EXPECT_TRUE(page.Model().IsBigCrossPromoTime);
  EXPECT_TRUE(Shown(view.BigCrossPromoPanel));
  EXPECT_FALSE(Shown(view.CongratulatePanel));
  EXPECT_FALSE(Shown(view.GachaBar));
  EXPECT_FALSE(Shown(view.ProgressBar));
  EXPECT_EQ(view.ButtonAreaRect->Size().y, page.crossPromoTimeButtonAreaHeight);
}

// Two conditions each rule the request out: an interstitial already shown before the page, or a
// claim made on it. The first page covers the claim, the second covers the config value.
TEST_F(WinPageTest, NextAsksForAnInterstitialOnlyWithoutOneBeforeThePageAndWithoutAClaim) {
  WriteConfig("AdmostRemoteConfig", "intersBeforeWinPage: false\n");
  auto& page = OpenPage(3);
  EXPECT_TRUE(page.WantsInterstitialOnNext());
  page.View()->RwClaimButtonController->rwClaimButton->clicked.Raise();
  EXPECT_FALSE(page.WantsInterstitialOnNext());

  page.node().Destroy();
  Frames(1);
  // Remote values are written into the same asset.
  RemoteConfigManager::AdmostConfig().intersBeforeWinPage = true;
  EXPECT_FALSE(OpenPage(3).WantsInterstitialOnNext());
}

TEST_F(WinPageTest, AThumbRecordsTheRatingUnderThePreviousLevelsNumber) {
  // The number is one below the level passed in and is padded to three digits, so 12 becomes 011.
  // The same key has to turn up in the preferences after the thumb is pressed.
  EXPECT_EQ(CongratulatePanelController::RateKey(12), "level_011_rate");
  auto& page = OpenPage(12);
  page.node().Find("Root/Card/Congratulation/ThumbsUp")->Get<ui::Button>()->onClick.Invoke();
  EXPECT_TRUE(Pref("level_011_rate"));
}

// Stopping the gacha leaves its second spin scheduled for about a second later. The page goes
// first, and 20 frames then run past that moment.
TEST_F(WinPageTest, ThePagesDelayedStepsEndWithIt) {
  WriteConfig("AdmostRemoteConfig", "winpageRVVersion: 2\n");
  auto& page = OpenPage(8);
  // Held as a Ref rather than a raw pointer so that the test can still ask about the gacha after
  // the page is gone. It reads false once its target has been destroyed.
  Ref<GachaController> gacha = page.View()->GachaBar;
  gacha->stopButton->clicked.Raise();
  page.node().Destroy();
  // Counted after the destruction, so only messages from the later frames can make the comparison
  // fail.
  const int errors = Count(LogSeverity::Error) + Count(LogSeverity::Exception);
  Frames(20);
  EXPECT_FALSE(gacha);
  EXPECT_EQ(Count(LogSeverity::Error) + Count(LogSeverity::Exception), errors);
}

TEST_F(WinPageTest, AMissingButtonGroupIsReportedAndTheOtherStillShows) {
  auto& page = OpenPage(3);
  page.View()->NoThanksView->node().Destroy();
  Frames(1);
  page.EnableDelayedButtons(true, false, 0);
  EXPECT_FALSE(LinesWith("NoThanksView: NoThanksView is null").empty());
  EXPECT_FALSE(Shown(page.View()->NoAdsNextButtonGroup));
}

// --- through the state machine ------------------------------------------------------------------------------------

class LevelEndTest : public WinScreensTest {
 protected:
  // The order matters: both head screens are in place under the canvas before the UIManager is
  // created, and the game counts as ready before the first switch. The game screen starts hidden,
  // so it is the switch to GamePlay that shows it.
  LevelEndTest() {
    canvas->MakeRect();
    canvas->AddChild("MainScreen").Add<MainScreenController>();
    Node& game = canvas->AddChild("GameScreen");
    game.Add<GameScreenController>();
    game.SetActive(false);
    ui = &scene.CreateRoot("UIManager").Add<UIManager>();
    GameManager::IsReady = true;
    ui->SetHeadGuiState(HeadGuiState::GamePlay, true);
  }
  template <class T>
  T* Live() {
    // Inactive objects are searched too and then filtered by the whole chain of parents, so a
    // screen that is mounted but closed gives null, just like one that does not exist.
    T* found = scene.FindObjectOfType<T>(true);
    return found && found->node().IsActiveInHierarchy() ? found : nullptr;
  }
  UIManager* ui = nullptr;
};

TEST_F(LevelEndTest, AWinGoesFromTheOverlayToThePageAndAClaimFliesInBeforeNextReturnsToTheMap) {
  auto* overlay = ui->SetGuiStateAs<SuccessFailController>(GuiState::Success);
  ASSERT_NE(overlay, nullptr);
  // The overlay knows nothing of the win page. The continuation given here is the only link
  // between them, and 16 frames are enough for the overlay's wait to end and run it.
  overlay->SetWin([this] { ui->SetGuiState(GuiState::Win); });
  Frames(16);
  WinPanelController* page = Live<WinPanelController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Win);

  page->View()->RwClaimButtonController->rwClaimButton->clicked.Raise();
  auto* flyIn = Live<RewardAnimationController>();
  ASSERT_NE(flyIn, nullptr);
  EXPECT_EQ(flyIn->rewardText->text(), "+50");
  // 2.7 seconds, a little more than the 2.5 the fly-in stays up. It goes by itself, and the state
  // was Win all along, so the page did not have to be opened again.
  Frames(27);
  EXPECT_EQ(Live<RewardAnimationController>(), nullptr);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Win);
  EXPECT_TRUE(page->View()->NoAdsNextButtonGroup->IsOpen());

  page->View()->nextButton->clicked.Raise();
  Frames(1);
  EXPECT_EQ(UIManager::CurrentHeadState(), HeadGuiState::Main);
  EXPECT_EQ(Live<WinPanelController>(), nullptr);
}

TEST_F(LevelEndTest, AMapFailureLetsTouchesThroughToTheLevelWhileItsBadgeShows) {
  // A plain image the size of the reference screen stands in for the level, so that a touch
  // passing through the overlay has something to hit.
  Node& level = canvas->AddChild("Level");
  level.MakeRect();
  level.SetSizeDelta({1080, 1920});
  level.Add<ui::Image>();
  auto* overlay = ui->SetGuiStateAs<SuccessFailController>(GuiState::Fail);
  ASSERT_NE(overlay, nullptr);
  overlay->SetFail({}, false);
  Frames(1);
  ASSERT_TRUE(overlay->View()->failPanel->activeSelf());
  const glm::vec2 badge(overlay->View()->failPanel->WorldPosition());
  // The test point is the centre of the fail panel, the spot where a badge that takes touches
  // would be in the way. The same point is tried again after the blocker comes up, and there the
  // level must no longer be reached.
  EXPECT_EQ(scene.System<InputSystem>().HitTest(badge), &level);

  overlay->SetFail({}, true);
  Frames(1);
  EXPECT_NE(scene.System<InputSystem>().HitTest(badge), &level);
}

// --- the fly-in ----------------------------------------------------------------------------------------------------

TEST_F(WinScreensTest, TheFlyInShowsItsRewardForTwoAndAHalfSecondsAndNeverEmpty) {
  auto& flyIn = OpenScreen<RewardAnimationController>("RewardAnimationController");
  // Initialize follows Open(): it sets the text and starts the flight animation, which the state
  // name "Fly" confirms two frames later.
  flyIn.Initialize(75);
  EXPECT_EQ(flyIn.rewardText->text(), "+75");
  Frames(2);
  EXPECT_EQ(flyIn.zennetPointFlow->CurrentState(), "Fly");
  // 24 frames in total are 2.4 seconds, with the fly-in still up. Two more pass the 2.5 second
  // mark, and its node switches off.
  Frames(22);
  EXPECT_TRUE(flyIn.node().activeSelf());
  Frames(2);
  EXPECT_FALSE(flyIn.node().activeSelf());

  // Opened again with no reward given, it does not stand there empty.
  flyIn.node().SetActive(true);
  // Opened without Initialize this time. The reward of the earlier run must not be shown again, so
  // the node hides itself within two frames instead of waiting out the full time.
  flyIn.Open();
  Frames(2);
  EXPECT_FALSE(flyIn.node().activeSelf());
}

}  // namespace
}  // namespace tessarel::testing
