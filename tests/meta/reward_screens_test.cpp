// The map's reward screens: the lucky wheel's draw, prizes and turn, the daily calendar's tiles and the missed-day
// popup, built from their shipped templates where they have one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/game/game_manager.h"
#include "device/device_fixture.h"
#include "device/localization/localized_view.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/rewards/daily_bonus_screens.h"
#include "meta/wheel/lucky_wheel_controller.h"

namespace tessarel::testing {
namespace {

// --- the lucky wheel -------------------------------------------------------------------------------------------------

TEST(LuckyWheelDraw, EachPositiveWeightEntersTheDrawListThatManyTimesInOrder) {
  // Weights of zero or less add no entries and take none away: 1 + 99 gives 100 although -5 is in
  // the list.
  const auto list = LuckyWheelController::BuildDrawList(
      {{1, RewardIndex::JackPot}, {0, RewardIndex::Hintx2}, {-5, RewardIndex::Skip}, {99, RewardIndex::Zennetx25}});
  ASSERT_EQ(list.size(), 100u);
  // The list keeps the order of the weights, so the single JackPot entry comes first.
  EXPECT_EQ(list.front(), RewardIndex::JackPot);
  EXPECT_EQ(std::count(list.begin(), list.end(), RewardIndex::Zennetx25), 99);
  EXPECT_EQ(std::count(list.begin(), list.end(), RewardIndex::Skip), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), RewardIndex::Hintx2), 0);
}

TEST(LuckyWheelDraw, EverySliceGrantsItsPrizeAndAMemberGetsTwice) {
  struct Case {
    RewardIndex slice;
    LuckyWheelPrize prize;
  };
  // Each prize lists coins, hints and skips in that order. The JackPot row is the one that fills
  // all three, so {100, 1, 1} must become {200, 2, 2} for a member.
  for (const Case& c : {Case{RewardIndex::JackPot, {100, 1, 1}}, Case{RewardIndex::Hintx1, {0, 1, 0}},
                        Case{RewardIndex::Hintx2, {0, 2, 0}}, Case{RewardIndex::Zennetx25, {25, 0, 0}},
                        Case{RewardIndex::Zennetx50, {50, 0, 0}}, Case{RewardIndex::Zennetx100, {100, 0, 0}},
                        Case{RewardIndex::Skip, {0, 0, 1}}, Case{RewardIndex::Zennetx25_2, {25, 0, 0}}}) {
    EXPECT_EQ(LuckyWheelController::PrizeOf(c.slice, false), c.prize) << EnumName(c.slice);
    const LuckyWheelPrize doubled{c.prize.coins * 2, c.prize.hints * 2, c.prize.skips * 2};
    EXPECT_EQ(LuckyWheelController::PrizeOf(c.slice, true), doubled) << EnumName(c.slice);
  }
  // The value 8 names none of the eight slices in the table and must yield an empty prize, also
  // with doubling on.
  EXPECT_EQ(LuckyWheelController::PrizeOf(static_cast<RewardIndex>(8), true), LuckyWheelPrize{});
}

class LuckyWheelTurnTest : public CoreTest {
 protected:
  // The animation alone on a bare node, without the board's template, so these turns depend on no
  // buttons or views. The scene owns the node behind this reference.
  LuckyWheelAnimation& wheel = scene.CreateRoot("Wheel").Add<LuckyWheelAnimation>();
};

TEST_F(LuckyWheelTurnTest, TheWheelSlowsOntoTheNamedSliceWithinItsDurationAndSpinsOnFromThere) {
  // Neither setting a slice to false nor naming an unknown slice may start a spin.
  wheel.SetBool("Hintx1", false);
  wheel.SetBool("NoSuchSlice", true);
  EXPECT_FALSE(wheel.IsSpinning());

  float before = 0;
  // The map iterates by name, so the turns run JackPot, Zennetx25_2, Zennetx50, that is slices 0,
  // 7 and 4, and not in the order written.
  for (const auto& [name, slice] : std::map<std::string, int>{{"Zennetx50", 4}, {"JackPot", 0}, {"Zennetx25_2", 7}}) {
    wheel.SetBool(name, true);
    ASSERT_TRUE(wheel.IsSpinning());
    // Ten steps of 0.1 make one second, and the 19 below bring the turn to 2.9 seconds, by which
    // time the wheel must have stopped. The bound after this step asks for 80 percent of five full
    // turns, or 1440 degrees.
    Frames(10, 0.1);
    const float halfway = wheel.Angle();
    EXPECT_GT(halfway - before, 5 * 360.0f * 0.8f) << name;  // most of the way within the first second
    Frames(19, 0.1);
    EXPECT_FALSE(wheel.IsSpinning()) << name;
    // The slice sits `slice` eighths clockwise from the pointer at rest, so the wheel has turned back by as much.
    const float rest = std::fmod(wheel.Angle(), 360.0f);
    // Slice 7 lies at 7 * 45 = 315 degrees, so the wheel must rest at 45, and the sum of 360 wraps
    // to 0.
    EXPECT_NEAR(std::fmod(rest + slice * 45.0f, 360.0f), 0.0f, 0.01f) << name;
    // The node's z rotation runs against Angle: a rest of 45 shows as 315. The outer fmod turns
    // 360 into 0 when the wheel rests at 0.
    EXPECT_NEAR(wheel.node().localEulerAngles().z, std::fmod(360.0f - rest, 360.0f), 0.01f) << name;
    // Angle keeps growing from turn to turn and is not reset, so the next turn is measured from
    // this value.
    before = wheel.Angle();
  }
}

class LuckyWheelBoardTest : public DeviceTest {
 protected:
  // Builds the board from its template under a canvas and takes it from inactive to active before
  // Open, so the activation comes first. The scene owns the returned controller.
  LuckyWheelController& OpenWheel() {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/LuckyWheelController"));
    node.SetActive(false);
    auto& wheel = *node.Get<LuckyWheelController>();
    node.SetActive(true);
    wheel.Open();
    return wheel;
  }
  // An active node is not enough, since a view that is closing may still be active. Opening counts
  // as shown, so a test need not wait for the animation to end.
  static bool Shown(const Ref<View<>>& view) {
    return view->node().activeSelf() && (view->IsOpen() || view->IsOpening());
  }
};

TEST_F(LuckyWheelBoardTest, WithoutASpinInHandTheBoardOffersTheVideoAndTheWayOutOnlyAfterThreeSeconds) {
  auto& wheel = OpenWheel();
  LuckyWheelView& view = *wheel.View();
  EXPECT_EQ(wheel.percentageRewardList.size(), 100u) << "the shipped weights add up to a hundred";
  EXPECT_FALSE(wheel.canSpinForFree);
  // Open has already picked the video button over the free one, but its node being active does not
  // mean that it can be seen: the view around the buttons is still closed until the frames below
  // have run.
  EXPECT_TRUE(view.spinRwButton->node().activeSelf());
  EXPECT_FALSE(view.spinButton->node().activeSelf());
  EXPECT_TRUE(view.claimButton->node().activeSelf());
  EXPECT_FALSE(view.claimSecondButton->node().activeSelf());
  EXPECT_FALSE(Shown(view.SpinButtonsView));
  Frames(2);
  EXPECT_TRUE(Shown(view.SpinButtonsView));
  EXPECT_FALSE(Shown(view.NoThanksView));
  EXPECT_FALSE(Shown(view.ClaimView));
  // Brings the count since Open to 31 frames. The way out was still hidden after the first two.
  Frames(29);
  EXPECT_TRUE(Shown(view.NoThanksView));
  EXPECT_TRUE(view.rigidItems.front()->activeSelf()) << "the sparkles come once the board has opened";

  // Leaving before the spin grants nothing and keeps the wheel for later.
  view.noThanksButton->clicked.Raise();
  // The click starts the closing, and these frames let it finish before the state is read.
  Frames(5);
  EXPECT_FALSE(view.IsOpen());
  EXPECT_FALSE(wheel.isLuckyWheelSpinned);
  EXPECT_FALSE(view.LuckyWheelAnim->IsSpinning());
}

// --- the daily calendar ----------------------------------------------------------------------------------------------

class DailyTilesTest : public DeviceTest {
 protected:
  DailyTilesTest() {
    // A different picture name per reward kind, so a tile that takes the wrong kind's icon fails
    // by name.
    config.CoinRewardSprite = "coin-picture";
    config.HintRewardSprite = "hint-picture";
    config.SkipRewardSprite = "skip-picture";
    config.DayReward2 = {DailyRewardType::Hint, 2, "DailyReward_Hints"};
    // Two rewards for a tile with three slots, which leaves the last slot spare.
    config.DayReward7Array = {{DailyRewardType::Coin, 150, "DailyReward_Coins"},
                              {DailyRewardType::Skip, 1, "DailyReward_Skips"}};
  }

  Node& Tile(const std::string& name) {
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "kit/daily/" + name));
    node.SetActive(true);
    return node;
  }
  // Looks at the whole chain of parents, so an active node under a hidden one counts as hidden.
  // The path must exist in the template, because the result of Find is used unchecked.
  static bool Shown(const Node& root, const char* path) { return root.Find(path)->IsActiveInHierarchy(); }
  static std::string Text(const Node& root, const char* path) { return root.Find(path)->Get<ui::Label>()->text(); }

  DailyBonusConfig config;
};

TEST_F(DailyTilesTest, ADayShowsAGiftAheadOfTodayItsRewardFromTodayAndATickBeforeIt) {
  Node& tile = Tile("day-tile");
  auto& day = *tile.Get<BonusDayItemController>();
  struct Case {
    int activeDay;
    bool gift, reward, done;
  };
  for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{5, false, true, true}}) {
    // The same tile is set three times for day 2, so each call must also undo the one before: the
    // gift shown while day 1 is active has to go when day 2 becomes active. On day 5 the reward
    // stays visible beside the tick.
    day.Initialize(config, 2, c.activeDay);
    EXPECT_EQ(Shown(tile, "Face/Gift"), c.gift) << c.activeDay;
    EXPECT_EQ(Shown(tile, "Face/Active"), c.reward) << c.activeDay;
    EXPECT_EQ(Shown(tile, "Face/Done"), c.done) << c.activeDay;
  }
  EXPECT_EQ(day.dayIndex, 2);
  EXPECT_EQ(Text(tile, "Face/Day"), "Day 2");
  EXPECT_EQ(Text(tile, "Face/Active/Info/Amount"), "+2");
  EXPECT_EQ(tile.Find("Face/Active/Info/Icon")->Get<ui::Image>()->picture().name, "hint-picture");
  // Filled before it first showed, once however often the day is set.
  EXPECT_EQ(tile.Find("Face/Active/Info")->Get<AutoLocalizedView>()->LocalizedTexts.size(), 1u);
}

TEST_F(DailyTilesTest, TheSeventhDayListsEveryRewardOfItsListAndLeavesTheSpareSlotAlone) {
  Node& tile = Tile("day-seven-tile");
  tile.Get<BonusDayItemController>()->Initialize(config, 7, 7);
  const auto& info = *tile.Find("Face/Active/Info")->Get<BonusDayItemInfoController>();
  // The count follows the day's list of two, not the three slots of the template. Entries fill
  // slots in list order, coins in Slot0 and the skip in Slot1.
  ASSERT_EQ(info.Rewards.size(), 2u);
  EXPECT_EQ(Text(tile, "Face/Active/Info/Slot0/Amount"), "+150");
  EXPECT_EQ(Text(tile, "Face/Active/Info/Slot1/Amount"), "+1");
  EXPECT_EQ(Text(tile, "Face/Active/Info/Slot2/Amount"), "");
  EXPECT_EQ(tile.Find("Face/Active/Info/Slot1/Icon")->Get<ui::Image>()->picture().name, "skip-picture");
}

TEST_F(DailyTilesTest, AMissedPopupWithNoMissedDayClosesAtOnce) {
  Node& popup = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/DailyMissedBonusController"));
  popup.SetActive(false);
  auto& controller = *popup.Get<DailyMissedBonusController>();
  popup.SetActive(true);
  controller.Open();
  Frames(5);
  // Both states are checked, because a popup still on its way open would also report that it is
  // not open.
  EXPECT_FALSE(controller.View()->IsOpen() || controller.View()->IsOpening());
  for (const auto& list : controller.dayItems) EXPECT_FALSE(list->node().activeSelf());
}

}  // namespace
}  // namespace tessarel::testing
