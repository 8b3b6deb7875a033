// The map-phase helpers' decisions: the daily check, the free map offer, the advance flags and the leaderboard's turn.
#include <gtest/gtest.h>

#include "core/extensions/date_time_ext.h"
#include "core/log_capture.h"
#include "meta/main_screen.h"
#include "meta/phases/daily_bonus_helper.h"
#include "meta/phases/free_map_reward_version_helper.h"
#include "meta/phases/leader_board_helper.h"
#include "meta/phases/map_advance_helper.h"

namespace tessarel {
namespace {

// Builds a time in March 2026, so a case differs only by day, hour and minute. The optional from
// FromCivil is dereferenced unchecked, so the arguments must form a real calendar time.
DateTime At(int day, int hour, int minute = 0) {
  return *DateTime::FromCivil(CivilTime{2026, 3, day, hour, minute, 0, 0}, DateTimeKind::Unspecified);
}

// Writes a date in the text form in which DailyRewardCheck::Compute takes the stored claim.
std::string Text(const DateTime& date) { return DateTimeExt::Convert(date); }

TEST(DailyRewardCheck, ANeverClaimedRunStartsAtDayOne) {
  // A missing claim and one that does not parse must give the same result. The passed day 4 is
  // ignored in both: the run reports day 1 as last and offers day 2.
  for (const std::string stored : {"", "yesterday"}) {
    const auto check = DailyRewardCheck::Compute(stored, 4, At(10, 12), false);
    EXPECT_EQ(check.state, DailyRewardCheckState::WaitingDailyReward);
    EXPECT_EQ(check.lastReward, 1);
    EXPECT_EQ(check.availableReward, 2);
    EXPECT_EQ(check.missedReward, 0);
  }
}

TEST(DailyRewardCheck, DaysAreWholeSpansOfTheAbsoluteDifference) {
  // The first three fields are input to Compute and the rest is what it must return. In the rows,
  // the three numbers after the state are the available, last and missed day, with 0 for none.
  struct Case {
    DateTime claimed;
    std::int32_t lastDaily;
    bool missedSwitch;
    DailyRewardCheckState state;
    std::int32_t available, lastReward, missed;
  };
  // Fixed at noon on the 10th, so a claim at noon on the 9th is exactly one whole day old, while
  // one minute later leaves zero whole days and the check stays Checked. A claim at noon on the
  // 7th is three days old and counts as a gap.
  const auto now = At(10, 12);
  const Case cases[] = {
      {At(9, 12, 1), 2, false, DailyRewardCheckState::Checked, 0, 2, 0},           // 23 h 59 min
      {At(9, 12), 2, false, DailyRewardCheckState::WaitingDailyReward, 3, 2, 0},   // one day: day 2
      {At(11, 18), 3, false, DailyRewardCheckState::WaitingDailyReward, 4, 3, 0},  // 30 h ahead counts as one day
      {At(9, 12), 8, false, DailyRewardCheckState::WaitingDailyReward, 2, 1, 0},   // after day 7 the run restarts
      {At(7, 12), 5, false, DailyRewardCheckState::WaitingDailyReward, 2, 1, 0},   // a gap restarts the run
      {At(7, 12), 5, true, DailyRewardCheckState::WaitingMissedReward, 0, 5, 5},   // a gap offers the missed day
      {At(9, 12), 5, true, DailyRewardCheckState::WaitingDailyReward, 6, 5, 0},    // no gap: the next day
      {At(9, 12), 8, true, DailyRewardCheckState::Checked, 0, 8, 0},               // switch on: nothing after day 7
      {At(1, 12), 8, true, DailyRewardCheckState::Checked, 0, 8, 0},
  };
  int i = 0;
  for (const auto& c : cases) {
    const auto check = DailyRewardCheck::Compute(Text(c.claimed), c.lastDaily, now, c.missedSwitch);
    EXPECT_EQ(check.state, c.state) << "case " << i;
    EXPECT_EQ(check.availableReward, c.available) << "case " << i;
    EXPECT_EQ(check.lastReward, c.lastReward) << "case " << i;
    EXPECT_EQ(check.missedReward, c.missed) << "case " << i;
    ++i;
  }
}

TEST(FreeMapRewardVersion, TheDefaultNeverOffersAndABrokenValueIsLogged) {
  EXPECT_FALSE(FreeMapRewardVersionHelper("0,0").IsEnabled());
  for (const char* value : {"3", "3,x", "", "1,2,3"}) {
    // A new capture for each value, opened before the helper is built, so a line logged by the
    // constructor is caught and one from an earlier value cannot satisfy the check.
    testing::LogCapture log;
    FreeMapRewardVersionHelper helper(value);
    helper.Update(1);
    EXPECT_FALSE(helper.IsEnabled()) << value;
    EXPECT_TRUE(log.Contains(std::string("freeMapRewardVersion parameter contains insufficient parameters: ") + value +
                             ", disabling feature"))
        << value;
  }
  // Two well-formed numbers, yet a first number below zero still offers nothing after a visit is
  // counted.
  FreeMapRewardVersionHelper negative("-4,0");
  negative.Update(1);
  EXPECT_FALSE(negative.IsEnabled());
}

TEST(FreeMapRewardVersion, VisitsRotateThroughTheKindsNotYetTaken) {
  // With "2,0" visit 1 offers Zennet, visit 2 offers Hint and visit 3 offers nothing.
  FreeMapRewardVersionHelper two("2,0");
  two.Update(1);
  EXPECT_EQ(two.ActiveReward(), RewardType::Zennet);
  EXPECT_EQ(two.RequiredGuiState(), GuiState::FreeZennetWithRv);
  two.Update(2);
  EXPECT_EQ(two.ActiveReward(), RewardType::Hint);
  two.Update(3);
  EXPECT_FALSE(two.IsEnabled());

  // With "3,0" a purchase on visit 1 ends the offer for that visit, even when Update runs again
  // with the same number. Visit 2 brings Hint and visit 3 Skip.
  FreeMapRewardVersionHelper three("3,0");
  three.Update(1);
  three.SetBought(1);
  three.Update(1);
  EXPECT_FALSE(three.IsEnabled()) << "one item a visit";
  three.Update(2);
  EXPECT_EQ(three.ActiveReward(), RewardType::Hint);
  three.Update(3);
  EXPECT_EQ(three.ActiveReward(), RewardType::Skip);
  EXPECT_EQ(three.RequiredGuiState(), GuiState::FreeSkipWithRv);

  // The second number shifts the rotation: with -1 visit 1 already offers Skip, which 0 gives on
  // visit 3.
  FreeMapRewardVersionHelper back("3,-1");
  back.Update(1);
  EXPECT_EQ(back.ActiveReward(), RewardType::Skip);
}

TEST(MapAdvanceHelper, TriggersRecordTheirValuesAndSetTheirFlags) {
  MapAdvanceHelper helper(false);
  // Built with false, the helper starts with all six flags down, so the flags checked further on
  // come from the triggers.
  EXPECT_FALSE(helper.IsNewLevelOpened() || helper.IsBonusLevelUnlocked() || helper.IsNewProdigyOpened() ||
               helper.IsNewGiftOpened() || helper.IsLuckyWheelOpened() || helper.IsEndGameCrossPromoTime());
  helper.TriggerNewLevelOpen(4, false);
  // A second trigger before the phase has run replaces the first: level 5 and its skipped mark
  // must win over level 4 and false.
  helper.TriggerNewLevelOpen(5, true);
  helper.TriggerGiftPhase(Gift{50, 0}, 7);
  helper.TriggerLuckyWheel(11);
  helper.TriggerNewProdigy(MapCharacterInfo{1, "b", "B", ui::PictureSource{"b.svg", {}}});
  helper.TriggerBonusLevelUnlocked();
  EXPECT_TRUE(helper.IsNewLevelOpened() && helper.IsBonusLevelUnlocked() && helper.IsNewProdigyOpened() &&
              helper.IsNewGiftOpened() && helper.IsLuckyWheelOpened());
  EXPECT_EQ(helper.OpenedLevelIndex(), 5);
  EXPECT_TRUE(helper.IsSkippedPreviousLevel());
  EXPECT_EQ(helper.GiftLevel(), 7);
  EXPECT_EQ(helper.UnlockedGift(), (Gift{50, 0}));
  EXPECT_EQ(helper.LuckyWheelLevel(), 11);
  EXPECT_EQ(helper.UnlockedProdigy()->InfoCardKey, "B");
}

TEST(MapAdvanceHelper, EachActionClearsItsFlagAndTheEndOfGameShowsOnce) {
  MapAdvanceHelper helper(false);
  helper.TriggerNewLevelOpen(5, false);
  helper.TriggerLuckyWheel(11);
  helper.TriggerBonusLevelUnlocked();
  bool continued = false;
  const auto key =
      MapController::AfterNewLevelOpened.Add(std::function<void(bool)>([&continued](bool) { continued = true; }));
  // With no map on screen the move cannot play, and the walk still goes on.
  helper.InitiateNewLevelOpenPhase();
  EXPECT_TRUE(continued);
  // The event is static and outlives this test, while the handler writes to a local variable
  // through a reference. It must be removed before the test returns.
  MapController::AfterNewLevelOpened.Remove(key);
  helper.InitiateLuckyWheelPhase();
  helper.InitiateBonusLevelUnlockPhase();
  EXPECT_FALSE(helper.IsNewLevelOpened() || helper.IsLuckyWheelOpened() || helper.IsBonusLevelUnlocked());

  helper.TriggerAllLevelsFinished();
  EXPECT_TRUE(helper.IsEndGameCrossPromoTime());
  helper.InitiateEndGameCrossPromoPhase();
  EXPECT_FALSE(helper.IsEndGameCrossPromoTime());
  // The helper remembers that the end-of-game phase has run, so finishing all levels again does
  // not raise the flag a second time.
  helper.TriggerAllLevelsFinished();
  EXPECT_FALSE(helper.IsEndGameCrossPromoTime());
  // Built with true, a new helper has the end-of-game flag up without any trigger.
  EXPECT_TRUE(MapAdvanceHelper(true).IsEndGameCrossPromoTime());
}

TEST(LeaderBoardHelper, TheCheckRunsEveryFewLevelsFromTheIntroduction) {
  // Check levels are the introduction level plus whole multiples of the frequency. With 3 and 5,
  // level 8 passes since 8 - 3 = 5, while level 7 leaves 4 and fails.
  for (int level : {3, 8, 13, 18}) EXPECT_TRUE(LeaderBoardHelper::IsCheckLevel(true, 3, 5, level)) << level;
  for (int level : {1, 2, 4, 7, 9}) EXPECT_FALSE(LeaderBoardHelper::IsCheckLevel(true, 3, 5, level)) << level;
  // Level 8 would match by its number, so the false first argument alone turns the check off.
  EXPECT_FALSE(LeaderBoardHelper::IsCheckLevel(false, 3, 5, 8));
  // A frequency of 0 or less behaves as 5.
  EXPECT_TRUE(LeaderBoardHelper::IsCheckLevel(true, 3, 0, 8));
  // Level 9 tells the fallback apart from a dropped sign: 9 - 3 = 6 is a multiple of 2 but not of
  // 5, so false shows that 5 was used.
  EXPECT_FALSE(LeaderBoardHelper::IsCheckLevel(true, 3, -2, 9));
}

TEST(LeaderBoardHelper, ThePlayerTakesTheRankOfTheLowestRowWithAtLeastTheScore) {
  // The scores rise, so the last row holds rank 1. The rank is the board size minus the index of
  // the first row that is not below the score: 25 stops at 30, index 2, giving 4 - 2 = 2.
  const std::vector<std::int64_t> board = {10, 20, 30, 40};
  EXPECT_EQ(LeaderBoardHelper::RankOnBoard(board, 5), 4);
  EXPECT_EQ(LeaderBoardHelper::RankOnBoard(board, 20), 3);
  EXPECT_EQ(LeaderBoardHelper::RankOnBoard(board, 25), 2);
  // No row reaches 41. The player then shares rank 1 with the top row instead of getting a rank of
  // 0.
  EXPECT_EQ(LeaderBoardHelper::RankOnBoard(board, 41), 1);
}

}  // namespace
}  // namespace tessarel
