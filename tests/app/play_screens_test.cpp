// The game screen's payments and titles, the free offer popup and the side hint offer, built from their shipped
// templates over a started profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "app/layout/layout_helpers.h"
#include "app/levels/level_manager.h"
#include "app/screens/game/free_hint_skip.h"
#include "app/screens/game/game_screen.h"
#include "app/screens/game/hint_screen.h"
#include "app/screens/game/level_start_panel.h"
#include "commerce/iap_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "device/localization/localization_manager.h"
#include "engine/platform/system_language.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "fixtures_folder.h"
#include "meta/main_screen.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

TEST(GameScreenKeysTest, TheHintFlagOfALevelHasAtLeastThreeDigits) {
  struct Case {
    int level;
    const char* key;
  };
  // Shorter numbers are padded with zeros and longer ones are kept whole. The key names a stored
  // flag, so another format would lose the record of hints already paid.
  for (const Case& c : {Case{7, "PlayerPrefKeyHintLevel007"}, Case{123, "PlayerPrefKeyHintLevel123"},
                        Case{1234, "PlayerPrefKeyHintLevel1234"}}) {
    EXPECT_EQ(GameScreenController::HintLevelKey(c.level), c.key);
  }
}

// Starts the local profile offline with the shipped inventory config, so that the payment tests
// work on real balances. The tests set coins and hints themselves and count on the profile being
// ready.
class PlayScreensTest : public DeviceTest {
 protected:
  PlayScreensTest() {
    sdk::Settings::Reset();
    // The player stays signed out: these screens need only the local profile.
    std::ofstream(data() / "sdk.yaml") << "cloud: {signIn: never}\n";
    // The shipped config is copied into the test's own config and must be there before the
    // inventory starts.
    std::ifstream pellory(std::filesystem::path(tessarel::testing::FixturesFolder()) /
                          "../../content/config/PelloryConfig.yaml");
    std::stringstream text;
    text << pellory.rdbuf();
    WriteConfig("PelloryConfig", text.str());
    // Set before the profile starts, so that its start already sees no connection.
    InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
    Pellory::Instance().Initialize();
    Profile().Initialize();
    // Readiness comes over several frames. The limit of 100 ends the wait when the profile never
    // gets ready.
    for (int i = 0; i < 100 && !Profile().IsReady(); ++i) Frames(1);
    scene.CreateRoot("UI").SetTag("UIRoot");
  }

  ProfileManager& Profile() { return *ProfileManager::Instance(); }
  int Coins() { return Profile().Get<std::int32_t>("Coin"); }
  int Hints() { return Profile().Get<std::int32_t>("Hint"); }

  // Builds a screen from its template and runs 20 frames, enough for the opening to end and the
  // level root to show. A test that needs a half-open screen has to build it by hand. The scene
  // owns the node, and the reference lasts as long as it does.
  template <class T>
  T& Screen(const std::string& name) {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, name));
    auto* controller = node.Get<T>();
    controller->Open();
    Frames(20);
    return *controller;
  }

  /// The level manager's current level, as the start panel's opening sets it before a level is played.
  void SetCurrentLevel(int level) { LevelManager::Instance()->OpenLevelStartPanel(level); }

  bool HintUsed(int level) {
    return PreferencesExt::GetBool(*preferences, GameScreenController::HintLevelKey(level), false);
  }
  // Without its flag the level counts as unpaid again, so one test can pay for the same level
  // several times.
  void ClearHintFlag(int level) { preferences->Delete(GameScreenController::HintLevelKey(level)); }
};

TEST_F(PlayScreensTest, TheTitleFollowsBothTheNumberAndTheMode) {
  auto& game = Screen<GameScreenController>("screens/GameScreenController");
  const GameScreenView& view = *game.View();
  // The level manager's current level is set along with the screen's own, since preparing the
  // screen is a separate step.
  SetCurrentLevel(1);
  game.PrepareForLevel(1);
  EXPECT_EQ(view.TitleText->text(), "Level 1");
  // The same number in the other mode must be drawn again, both ways.
  game.PrepareForBonusLevel(1, true);
  EXPECT_EQ(view.TitleText->text(), "1 / 10");
  // A bonus level offers no hint and no rewarded button, only the skip. Going back to a map level
  // must bring the hint button back.
  EXPECT_FALSE(view.HintButton->node().activeSelf());
  EXPECT_FALSE(view.RewardedButton->node().activeSelf());
  EXPECT_TRUE(view.SkipButton->node().activeSelf());
  game.PrepareForLevel(1);
  EXPECT_EQ(view.TitleText->text(), "Level 1");
  EXPECT_TRUE(view.HintButton->node().activeSelf());
}

TEST_F(PlayScreensTest, TheLevelIsEnteredAtTheEndOfTheOpeningUnlessTheScreenClosedFirst) {
  // Built without Screen(), whose 20 frames would run past the moment this test looks at.
  Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/GameScreenController"));
  auto& game = *node.Get<GameScreenController>();
  const Node& level = *game.LevelRoot();
  game.Open();
  Frames(3);
  EXPECT_FALSE(level.activeSelf()) << "hidden while the screen slides in";
  Frames(10);
  EXPECT_TRUE(level.activeSelf());

  game.Close();
  game.Open();
  // The screen is closed 3 frames into its opening. The 20 frames after that are more than the 13
  // an opening needed above, so an entry left pending would show by then.
  Frames(3);
  game.Close();
  Frames(20);
  EXPECT_FALSE(level.activeSelf()) << "a closed screen enters no level";
}

TEST_F(PlayScreensTest, AHintIsPaidWithAnOwnedHintFirstThenCoinsAndOnceALevel) {
  ASSERT_TRUE(Profile().IsReady());
  auto& game = Screen<GameScreenController>("screens/GameScreenController");
  SetCurrentLevel(1);
  game.PrepareForLevel(1);
  // Adding the difference sets the balance to exactly 100, whatever the profile started with.
  Profile().AddCoin(100 - Coins());
  Profile().AddHint(1);
  // Both ways to pay are open here. The owned hint goes and the 100 coins stay.
  game.UseHint();
  EXPECT_EQ(Hints(), 0);
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(HintUsed(1));
  game.UseHint();
  EXPECT_EQ(Coins(), 100) << "a level's hint is paid once";

  // With no hint left, each new payment costs 50 coins: 100, then 50, then 0.
  ClearHintFlag(1);
  game.UseHint();
  EXPECT_EQ(Coins(), 50);
  ClearHintFlag(1);
  game.UseHint();
  EXPECT_EQ(Coins(), 0);

  ClearHintFlag(1);
  // Origin is first set to another value, so that finding HintButton afterwards proves this call
  // opened the shop.
  PremiumController::Origin = SubsOrigin::VipButton;
  game.UseHint();
  EXPECT_EQ(PremiumController::Origin, SubsOrigin::HintButton) << "nothing can pay: the hint shop";
  // A hint that could not be paid leaves no flag, or the next tap would get it for nothing.
  EXPECT_FALSE(HintUsed(1));
}

TEST_F(PlayScreensTest, AHintAskedForWhileTheLevelIsHiddenWaitsForItAndIsPaidOnce) {
  auto& game = Screen<GameScreenController>("screens/GameScreenController");
  SetCurrentLevel(1);
  game.PrepareForLevel(1);
  Profile().AddCoin(100 - Coins());
  game.Close();
  game.Open();
  Frames(3);
  ASSERT_FALSE(game.LevelRoot()->activeSelf()) << "hidden while the screen slides in";
  // Both taps come while the level is hidden. They are held back as one request, and nothing is
  // charged yet.
  game.UseHint();
  game.UseHint();
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(HintUsed(1));
  Frames(10);
  // One payment takes 100 to 50. Two separate requests would still show 50 if the flag stopped the
  // second, so the balance proves a single charge.
  EXPECT_EQ(Coins(), 50) << "the taps made one request, once the level was shown";
  EXPECT_TRUE(HintUsed(1));

  // A request still waiting when another level is prepared is dropped.
  ClearHintFlag(1);
  game.Close();
  game.Open();
  Frames(3);
  game.UseHint();
  SetCurrentLevel(2);
  // This comes before the opening ends. If the request survived, the 50 coins would be spent on
  // level 2.
  game.PrepareForLevel(2);
  Frames(10);
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(HintUsed(2));
}

TEST_F(PlayScreensTest, WithTheRewardedModeCoinsAreNeverSpent) {
  // Written before the screen is built, so that its buttons are set up with these variants.
  WriteConfig("AdmostRemoteConfig", "hintButtonVersion: 1\nskipButtonVersion: 3\n");
  auto& game = Screen<GameScreenController>("screens/GameScreenController");
  SetCurrentLevel(2);
  game.PrepareForLevel(2);
  Profile().AddCoin(500);
  const int coins = Coins();
  EXPECT_TRUE(game.View()->HintButton->IsRwEnabled());
  game.UseHint();
  // Marks a hint as used, so that the skip isn't turned away for lack of one and the coin check
  // really tests the rewarded mode.
  GameScreenController::SetIsHintUsedInThisLevel(true);
  game.UseSkip();
  Frames(10);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(PlayScreensTest, ASkipWaitsForAHintWhenTheVariantAsksForOne) {
  auto& game = Screen<GameScreenController>("screens/GameScreenController");
  SetCurrentLevel(1);
  game.PrepareForLevel(1);
  // The first skip is refused and leaves 100. Once the hint flag is set, the same call takes 50.
  Profile().AddCoin(100 - Coins());
  game.UseSkip();
  EXPECT_EQ(Coins(), 100);
  GameScreenController::SetIsHintUsedInThisLevel(true);
  game.UseSkip();
  EXPECT_EQ(Coins(), 50);
}

TEST_F(PlayScreensTest, TheFreeOfferShowsOneRewardAndItsWayOutOnlyLater) {
  WriteConfig("FirebaseRemoteConfig", "FreeHintPopupExitButtonDelay: 2\n");
  auto& popup = Screen<FreeHintSkipController>("screens/FreeHintSkipController");
  const FreeHintSkipView& view = *popup.View();
  // Starts empty, so the last check fails both when the callback never runs and when it reports a
  // watched video.
  std::optional<bool> heard;
  // The popup is set for Skip and then, without closing, for Zennet. Nothing of the first reward
  // may stay visible.
  popup.SetForReward(RewardType::Skip, {}, false);
  popup.SetForReward(
      RewardType::Zennet, [&](bool watched) { heard = watched; }, false);
  EXPECT_EQ(view.titleText->text(), "EARN FREE ZENNETS");
  EXPECT_EQ(view.infoText->text(), "Watch a quick video to receive 100 ZENNET POINTS!");
  EXPECT_TRUE(view._zennetIconGroup->activeSelf());
  EXPECT_FALSE(view._skipIconGroup->activeSelf());
  EXPECT_FALSE(view.IsExitButtonActive());
  // Thirty frames outlast the configured delay of 2, after which the way out appears.
  Frames(30);
  ASSERT_TRUE(view.IsExitButtonActive());

  popup.SetForReward(
      RewardType::Hint, [&](bool watched) { heard = watched; }, false);
  EXPECT_EQ(view.buttonText->text(), "GET FREE HINT!");
  EXPECT_TRUE(view._hintIconGroup->activeSelf());
  EXPECT_FALSE(view._zennetIconGroup->activeSelf());
  // The popup was set for a new reward, so the delay is waited out again before the exit is
  // pressed.
  Frames(30);
  view.exitButton->clicked.Raise();
  EXPECT_EQ(heard, false);
}

/// The game screen as the root of level play under the GUI state machine, the hint popup mounted from its template.
class PlayUnderGuiTest : public PlayScreensTest {
 protected:
  // The game screen starts inactive, because the state machine is to open it. The current level
  // and IsReady are set before the first state change, and the level is prepared once the screen
  // can be reached through the manager. The closing 20 frames finish the opening, so a hint asked
  // for in a test isn't held back.
  PlayUnderGuiTest() {
    Node& canvas = scene.CreateRoot("Canvas");
    canvas.MakeRect();
    canvas.SetSizeDelta({1080, 1920});
    canvas.SetTag("UIRoot");
    canvas.AddChild("MainScreen").Add<MainScreenController>();
    Node& game = canvas.Adopt(templates.Instantiate(scene, "screens/GameScreenController"));
    game.SetActive(false);
    SetCurrentLevel(3);
    ui = &scene.CreateRoot("UIManager").Add<UIManager>();
    GameManager::IsReady = true;
    ui->SetGuiState(GuiState::None, HeadGuiState::GamePlay);
    ui->GameScreen()->PrepareForLevel(3);
    Frames(20);
  }
  // Searches the scene on each call, because the popup comes and goes. Fetch it again after
  // running frames instead of keeping the pointer.
  HintController* Hint() { return scene.FindObjectOfType<HintController>(false); }

  UIManager* ui = nullptr;
};

TEST_F(PlayUnderGuiTest, APaidHintOpensThePopupWhichClosesWithATapAndOpensFreeAfterwards) {
  ASSERT_NE(ui->GameScreen(), nullptr);
  // Exactly the price of one hint, so nothing is left that could pay for a second.
  Profile().AddCoin(50 - Coins());
  ui->GameScreen()->UseHint();
  Frames(5);
  ASSERT_NE(Hint(), nullptr);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Hint);
  EXPECT_EQ(Hint()->View()->hintText->text(), "Hint");
  EXPECT_EQ(Coins(), 0);

  // A tap on the background closes the popup and must also bring the GUI state back to None.
  Hint()->View()->bgImageButton->clicked.Raise();
  Frames(5);
  EXPECT_EQ(Hint(), nullptr);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::None);

  // The level's flag is already set, so the popup opens with a balance of 0.
  ui->GameScreen()->UseHint();
  Frames(5);
  EXPECT_NE(Hint(), nullptr) << "the level's hint was paid for already";
  EXPECT_EQ(Coins(), 0);
}

TEST_F(PlayUnderGuiTest, TheHintCardGrowsWithItsHintSoThatTheHintKeepsItsFullSize) {
  Profile().AddCoin(50 - Coins());
  ui->GameScreen()->UseHint();
  Frames(5);
  ASSERT_NE(Hint(), nullptr);
  const HintView& view = *Hint()->View();
  ASSERT_TRUE(view.hintCard && view.hintText);
  // Height with the short default hint, the measure for the growth checked below.
  const float shortCard = view.hintCard->node().sizeDelta().y;

  // The text is put into the model of the open popup, so the card has to follow a change and not
  // just its first content.
  Hint()->Model().Set(
      HintModel::Hint,
      std::string(
          "A hint long enough to take several lines on the card, so that the card must grow to keep every word of it "
          "at the size it is written in, and never shrink it nor cut it."));
  Frames(1);
  ui::Label& text = *view.hintText;
  EXPECT_GT(view.hintCard->node().sizeDelta().y, shortCard + 100);
  // The size used equals the size set, so the text was not shrunk to fit. The next check shows
  // that it was not cut either.
  EXPECT_FLOAT_EQ(text.Layout().sizeUsed, text.size());
  EXPECT_FALSE(text.Layout().overflows);
}

class PlayScreensLanguageTest : public DeviceTest {
 protected:
  PlayScreensLanguageTest() {
    WritePackaged("en", "Level_X = Level {x}\nFreeSkipTitle = EARN FREE SKIP\n");
    WritePackaged("es", "Level_X = Nivel {x}\nFreeSkipTitle = SALTO GRATIS\n");
    WriteLanguageConfig();
    // Set before localization starts, so that the first texts are Spanish.
    OverrideSystemLanguage("es");
    StartLocalization();
    LocalizationManager::Instance()->Initialize(nullptr);
    Frames(2);
  }
  // The override is global, so it is taken back for the tests that follow.
  ~PlayScreensLanguageTest() override { OverrideSystemLanguage(std::nullopt); }

  template <class T>
  T& Screen(const std::string& name) {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, name));
    auto* controller = node.Get<T>();
    controller->Open();
    // Five frames are enough here, as these tests read texts and don't wait for the opening to
    // end.
    Frames(5);
    return *controller;
  }
};

TEST_F(PlayScreensLanguageTest, OpenPopupsFollowALanguageChange) {
  auto& panel = Screen<LevelStartPanelController>("screens/LevelStartPanelController");
  panel.Initialize(ui::PictureSource{}, 5);
  auto& popup = Screen<FreeHintSkipController>("screens/FreeHintSkipController");
  popup.SetForReward(RewardType::Skip, {}, false);
  EXPECT_EQ(panel.View()->LevelText->text(), "Nivel 5");
  EXPECT_EQ(popup.View()->titleText->text(), "SALTO GRATIS");

  // Neither popup is set up again after the change. They must redraw their own texts and the panel
  // must keep its number: "Nivel 5" becomes "Level 5".
  LocalizationManager::SetLanguage("en");
  Frames(1);
  EXPECT_EQ(panel.View()->LevelText->text(), "Level 5");
  EXPECT_EQ(popup.View()->titleText->text(), "EARN FREE SKIP");
}

class SideHintTest : public PlayScreensTest {
 protected:
  HintRewardSideButtonController& SideButton() {
    auto& game = Screen<GameScreenController>("screens/GameScreenController");
    return *game.View()->HintRewardSideButton;
  }
  // Reads the flag stored when the offer appears for a level. The number in this key is not
  // padded, unlike the one in the hint flag.
  bool Shown(int level) {
    return PreferencesExt::GetBool(*preferences, "PlayerPrefKeyExtraHint" + std::to_string(level), false);
  }
};

TEST_F(SideHintTest, ItAppearsOnSomeLevelsButNeverRightAfterOneWhereItShowed) {
  auto& side = SideButton();
  const Node& tab = *side.View()->ContentRoot;
  const glm::vec2 hidden = side.View()->anchoredStartPosition;
  int shownAt = 0;
  // Chance decides the appearance, so 30 levels are tried. At one in four, all of them miss in
  // about 2 of 10,000 runs. The step of 2 keeps a tried level from directly following another, and
  // the loop ends at the first appearance.
  for (int level = 100; level < 160 && !shownAt; level += 2) {
    // Drops what is left of the last level before the next one starts.
    side.ResetController();
    side.Initialize(level);
    Frames(105);
    if (Shown(level)) shownAt = level;
  }
  ASSERT_NE(shownAt, 0) << "about a quarter of the levels offer it";
  Frames(10);
  EXPECT_EQ(tab.anchoredPosition(), side.View()->anchoredEndPosition);
  // Unclaimed, it counts down its ten seconds and goes.
  Frames(110);
  EXPECT_EQ(tab.anchoredPosition(), hidden);

  // On an ordinary level 30 tries would almost surely bring the offer once, so its absence shows
  // the rule at work and not luck.
  for (int attempt = 0; attempt < 30; ++attempt) {
    side.ResetController();
    side.Initialize(shownAt + 1);
    Frames(105);
  }
  EXPECT_FALSE(Shown(shownAt + 1));
}

TEST_F(SideHintTest, PreparingAnotherLevelCancelsTheAppearance) {
  auto& side = SideButton();
  for (int attempt = 0; attempt < 30; ++attempt) {
    side.ResetController();
    side.Initialize(40);
    // Stops well short of the 105 frames the other test allows for an appearance, so each try is
    // still waiting when the next reset comes.
    Frames(50);
  }
  side.ResetController();
  // Long enough for an appearance to come through if any of the 30 resets, or the last one, had
  // failed to cancel it.
  Frames(120);
  EXPECT_FALSE(Shown(40));
}

}  // namespace
}  // namespace tessarel::testing
