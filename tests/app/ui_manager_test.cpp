/*
 * Drives the UI state machine through probe screens and checks which screen is live, what the
 * active stack holds and which open and close lines were recorded, in order. The fixture puts each
 * test on the Main head first. A test then switches state with SetGuiState, ends a screen with the
 * static Finish, and steps a frame where the effect shows only afterwards. Took() hands over the
 * lines recorded since its last call, so a call whose result is ignored clears setup noise ahead
 * of the step under test.
 */
#include <gtest/gtest.h>

#include "app/gui_fixture.h"

namespace tessarel::testing {

TESSAREL_REGISTER(ShopProbe);
TESSAREL_REGISTER(SettingsProbe);
TESSAREL_REGISTER(HintProbe);
TESSAREL_REGISTER(PanelProbe);
TESSAREL_REGISTER(OverlayProbe);
TESSAREL_REGISTER(PlaceholderProbe);
TESSAREL_REGISTER(StartPanelProbe);

namespace {

using Lines = std::vector<std::string>;

class UIManagerTest : public GuiTest {
 protected:
  // Entering Main here is itself one counted entry, and the lines it records are dropped so that a
  // test's first Took() sees only its own steps.
  UIManagerTest() {
    ui->SetHeadGuiState(HeadGuiState::Main, false);
    Took();
  }
};

TEST_F(UIManagerTest, HeadStateSwitchShowsOneRootAndCountsEntries) {
  EXPECT_EQ(UIManager::CurrentHeadState(), HeadGuiState::Main);
  EXPECT_TRUE(mainScreen->node().IsActiveInHierarchy());
  EXPECT_FALSE(gameScreen->node().IsActiveInHierarchy());

  std::vector<HeadGuiState> heads;
  // Registered after the fixture has entered Main, so the list starts with the first switch made
  // by the test. The forced re-entry below must not add a second GamePlay to it.
  UIManager::OnHeadGuiStateChange.Add([&](HeadGuiState head) { heads.push_back(head); });
  EXPECT_EQ(ui->SetHeadGuiState(HeadGuiState::GamePlay, false), gameScreen);
  EXPECT_TRUE(gameScreen->node().IsActiveInHierarchy());
  EXPECT_FALSE(mainScreen->node().IsActiveInHierarchy());
  EXPECT_EQ(gameScreen->node().SiblingIndex(), 1);

  // Entering the same head again changes nothing; forcing it re-enters without counting.
  ui->SetGuiState(GuiState::Hint);
  EXPECT_EQ(ui->SetHeadGuiState(HeadGuiState::GamePlay, false), gameScreen);
  // The two entries are the head's root and Hint. They survive the unforced call and shrink to the
  // root alone after the forced one.
  EXPECT_EQ(ui->ActiveStack()->Count(), 2u);
  ui->SetHeadGuiState(HeadGuiState::GamePlay, true);
  EXPECT_EQ(ui->ActiveStack()->Count(), 1u);
  EXPECT_EQ(ui->HeadGuiSessionIndex[HeadGuiState::GamePlay], 1);
  EXPECT_EQ(ui->HeadGuiSessionIndex[HeadGuiState::Main], 1);
  EXPECT_EQ(heads, (std::vector{HeadGuiState::GamePlay}));
  EXPECT_TRUE(LinesWith("Cannot pop").empty()) << "emptying a stack down to its root is no error";

  // Loading is refused with an exception, and the head that was current before the call must still
  // be current after it.
  EXPECT_THROW(ui->SetHeadGuiState(HeadGuiState::Loading, false), std::invalid_argument);
  EXPECT_EQ(UIManager::CurrentHeadState(), HeadGuiState::GamePlay);
}

TEST_F(UIManagerTest, CloseTopKeepsTheScreenBelowAndFinishReopensIt) {
  ui->SetGuiState(GuiState::Shop);
  auto* shop = Live<ShopProbe>();
  Took();
  auto* settings = ui->SetGuiState(GuiState::Settings);
  ASSERT_NE(settings, nullptr);
  // The old top closes before the new screen opens. It keeps its stack entry all the same, so the
  // count is three: root, Shop and Settings.
  EXPECT_EQ(Took(), (Lines{"close ShopProbe", "open SettingsProbe"}));
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Settings);
  EXPECT_EQ(ui->ActiveStack()->Count(), 3u);

  UIManager::Finish(*settings);
  Frames(1);
  // Re-entering the state of the screen below closes it as the current top, then opens it again.
  EXPECT_EQ(Took(), (Lines{"close SettingsProbe", "close ShopProbe", "open ShopProbe"}));
  EXPECT_EQ(Live<SettingsProbe>(), nullptr);
  // The same Shop instance comes back, so closing it under Settings did not unmount it, while
  // Settings itself is gone after its finish.
  EXPECT_EQ(Live<ShopProbe>(), shop);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Shop);
  EXPECT_EQ(ui->ActiveStack()->Count(), 2u);
}

// With Prodigy as the only entry above the root, finishing it leaves nothing to reopen. The
// manager then goes back to the Main head, raises OnReturnToMap once, releases the game screen's
// input lock and resets the state to None.
TEST_F(UIManagerTest, FinishingTheLastScreenReturnsToTheMap) {
  int returns = 0;
  UIManager::OnReturnToMap.Add([&] { ++returns; });
  gameScreen->InputLock(true);
  auto* panel = ui->SetGuiState(GuiState::Prodigy);
  ui->SetGuiState(GuiState::Success);
  // Fetched while the popup is up so that the null result after the return means it was closed,
  // not that it never opened. The pointer is only compared later, never followed.
  auto* overlay = Live<OverlayProbe>();
  EXPECT_EQ(UIManager::CurrentState(), GuiState::Prodigy) << "a popup leaves the current state alone";

  UIManager::Finish(*panel);
  Frames(1);
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(gameScreen->IsInputLocked());
  EXPECT_EQ(UIManager::CurrentState(), GuiState::None);
  EXPECT_EQ(Live<PanelProbe>(), nullptr);
  EXPECT_EQ(Live<OverlayProbe>(), nullptr) << "re-entering the head closes every popup";
  EXPECT_NE(overlay, nullptr);
  EXPECT_TRUE(mainScreen->node().IsActiveInHierarchy());
}

// The stack is root, LevelStart, Hint, Prodigy when Hint is finished. Everything from the top down
// to Hint goes, newest first, and LevelStart is reopened, which leaves two entries.
TEST_F(UIManagerTest, FinishingAScreenUnderAnotherPopsBoth) {
  ui->SetGuiState(GuiState::LevelStart);
  auto* lower = ui->SetGuiState(GuiState::Hint);
  auto* upper = ui->SetGuiState(GuiState::Prodigy);
  ASSERT_TRUE(lower && upper);
  Took();
  UIManager::Finish(*lower);
  Frames(1);
  EXPECT_EQ(Took(), (Lines{"close PanelProbe", "close HintProbe", "open StartPanelProbe"}));
  EXPECT_EQ(UIManager::CurrentState(), GuiState::LevelStart);
  EXPECT_EQ(ui->ActiveStack()->Count(), 2u);
}

TEST_F(UIManagerTest, OpeningAStackedScreenAgainMovesItsEntryToTheTop) {
  auto* start = ui->SetGuiState(GuiState::LevelStart);
  ui->SetGuiState(GuiState::Shop);
  EXPECT_EQ(ui->SetGuiState(GuiState::LevelStart), start);
  // Three entries, not four: root, Shop and LevelStart. The existing LevelStart entry moved above
  // Shop with the same instance instead of a second one being pushed.
  EXPECT_EQ(ui->ActiveStack()->Count(), 3u);
  EXPECT_EQ(ui->ActiveStack()->Peek().Instance.Get(), start);

  // A screen that closes with newer ones is dropped when it is swapped down.
  ui->SetGuiState(GuiState::Hint);
  ui->SetGuiState(GuiState::Shop);
  ui->SetGuiState(GuiState::Hint);
  // The four entries are root, LevelStart, Shop and Hint, so switching back and forth between Hint
  // and Shop leaves no duplicates.
  EXPECT_EQ(ui->ActiveStack()->Count(), 4u);
  EXPECT_EQ(ui->ActiveStack()->Peek().State, GuiState::Hint);
}

TEST_F(UIManagerTest, AScreenUnmountedByACloseTopIsNotMountedAgainUnset) {
  ui->SetGuiState(GuiState::Prodigy);
  auto* shop = ui->SetGuiState(GuiState::Shop);
  // The panel is unmounted by the time this frame has passed. Finishing Shop afterwards must not
  // bring it back, because a fresh instance would lack whatever its first opener had set on it.
  Frames(1);
  EXPECT_EQ(Live<PanelProbe>(), nullptr);
  Took();
  UIManager::Finish(*shop);
  Frames(1);
  EXPECT_EQ(Took(), (Lines{"close ShopProbe"}));
  EXPECT_EQ(Live<PanelProbe>(), nullptr);
  EXPECT_EQ(UIManager::CurrentState(), GuiState::None);
}

TEST_F(UIManagerTest, AnIdlePopupOpensOverAllOutsideTheStacksAndFinishKeepsItForTheNextOpen) {
  ui->SetGuiState(GuiState::LevelStart);
  Took();
  auto* overlay = ui->Open<OverlayProbe>();
  ASSERT_NE(overlay, nullptr);
  // A second Open reuses the mounted instance but still runs its opening again, hence two open
  // lines for one object.
  EXPECT_EQ(ui->Open<OverlayProbe>(), overlay);
  EXPECT_EQ(Took(), (Lines{"open OverlayProbe", "open OverlayProbe"}));
  EXPECT_EQ(UIManager::CurrentState(), GuiState::LevelStart);
  EXPECT_EQ(ui->ActiveStack()->Count(), 2u);
  // Being the last child of its parent is what puts the popup over its siblings.
  EXPECT_EQ(overlay->node().SiblingIndex(), static_cast<int>(overlay->node().parent()->ChildCount()) - 1);

  // Finished once, however often it was opened, and found again by the next open.
  UIManager::Finish(*overlay);
  // No frame is stepped between the finish and this check, so an idle popup has to close at once.
  EXPECT_EQ(Took(), (Lines{"close OverlayProbe"}));
  EXPECT_TRUE(LinesWith("not in any stack").empty());
  EXPECT_EQ(UIManager::CurrentState(), GuiState::LevelStart);
  EXPECT_EQ(ui->Open<OverlayProbe>(), overlay);

  // A head-state change unmounts it.
  ui->SetHeadGuiState(HeadGuiState::GamePlay, false);
  Frames(1);
  EXPECT_EQ(Live<OverlayProbe>(), nullptr);
}

TEST_F(UIManagerTest, MissingScreensShowThePlaceholderOnce) {
  // Each of these values yields no screen for the caller, yet the placeholder is up. The negative
  // one shows that a number below the enum's range takes the same path.
  for (int state : {19, 36, -4}) {
    EXPECT_EQ(ui->SetGuiState(static_cast<GuiState>(state)), nullptr) << state;
    EXPECT_NE(Live<PlaceholderProbe>(), nullptr) << state;
    Frames(1);
  }
  // Errors show only under the developer switch.
  EXPECT_EQ(ui->SetGuiState(GuiState::Error), nullptr);
  EXPECT_NE(Live<PlaceholderProbe>(), nullptr);

  // With no placeholder either, the call ends with nothing instead of asking for it again.
  ScreenTable::Replace(GuiState::Missing, std::nullopt);
  EXPECT_EQ(ui->SetGuiState(GuiState::Demo), nullptr);
  EXPECT_EQ(ui->SetGuiState(GuiState::Missing), nullptr);
}

TEST_F(UIManagerTest, TheStoryIntroFallsBackToTheStartPanel) {
  auto* opened = ui->SetGuiState(GuiState::OstrelsJourney);
  EXPECT_EQ(dynamic_cast<StartPanelProbe*>(opened), Live<StartPanelProbe>());
  // The stack entry keeps the state that was asked for, although the screen shown for it is the
  // start panel.
  EXPECT_EQ(ui->ActiveStack()->Peek().State, GuiState::OstrelsJourney);
}

TEST_F(UIManagerTest, APopupFinishedOutsideTheStacksJustCloses) {
  auto* overlay = ui->SetGuiState(GuiState::Success);
  UIManager::Finish(*overlay);
  EXPECT_FALSE(overlay->node().IsActiveInHierarchy());
  EXPECT_TRUE(LinesWith("not in any stack").empty());
  // Mounted directly, this screen has no stack entry and is no popup, so finishing it logs one
  // complaint. The popup above has no entry either and must stay silent.
  auto* stray = ui->MountSingle<ShopProbe>();
  UIManager::Finish(*stray);
  EXPECT_EQ(LinesWith("Controller is not in any stack: ").size(), 1u);
}

}  // namespace
}  // namespace tessarel::testing
