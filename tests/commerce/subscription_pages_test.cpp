/*
 * Checks the parts around the subscription pages: turning an order text into a page sequence, the
 * answers a user gives, the row of page dots, and the loading overlay shown during a purchase. The
 * order tests feed texts to a parser and compare pages and log lines. The dot and overlay tests
 * build small node trees by hand and step them in frames of a tenth of a second, so the time-outs
 * are measured in game time.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "commerce/async_process_popup_controller.h"
#include "commerce/subscription_pages.h"
#include "core/core_fixture.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/image.h"

namespace tessarel {
namespace {

using Kind = SubscriptionPageType;

// One order text, the pages it must give and the log lines it must cause, each exactly once. An
// empty logged list demands that no entry was reported as ignored.
struct OrderCase {
  std::string order;
  std::vector<Kind> pages;
  std::vector<std::string> logged;
};

class PageOrderTest : public testing::CoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PageOrderTest, ReadsKindsSkipsBadOnesAndEndsAtThePaywall) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(SubscriptionPageIndexSequenceHelper::Build(c.order), c.pages);
  for (const auto& line : c.logged) EXPECT_EQ(LinesWith(line).size(), 1u) << line;
  if (c.logged.empty()) {
    EXPECT_TRUE(LinesWith("will be ignored").empty());
  }
}

// In "3310" the first 3 gives PrimaryGoal, the second is dropped with a log line, and 1 and 0
// follow in the order written. FinalPage closes each sequence, even that of the empty text.
INSTANTIATE_TEST_SUITE_P(
    Orders, PageOrderTest,
    ::testing::Values(
        OrderCase{"0123", {Kind::Intro1, Kind::Intro2, Kind::Intro3, Kind::PrimaryGoal, Kind::FinalPage}, {}},
        OrderCase{"3310",
                  {Kind::PrimaryGoal, Kind::Intro2, Kind::Intro1, Kind::FinalPage},
                  {"Index PrimaryGoal repeats, will be ignored."}},
        // A letter stands for its own position.
        OrderCase{"0x5", {Kind::Intro1, Kind::Intro2, Kind::GenderSelection, Kind::FinalPage}, {}},
        OrderCase{"089",
                  {Kind::Intro1, Kind::FinalPage},
                  {"Index 8 is out of range, will be ignored.", "Index 9 is out of range, will be ignored."}},
        OrderCase{"", {Kind::FinalPage}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and refuses an
      // empty one, so the prefix carries the empty order. The cast is needed because isalnum is
      // undefined for negative char values.
      std::string name = "Order_";
      for (const char c : info.param.order) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

class PageSequenceTest : public testing::CoreTest {};

TEST_F(PageSequenceTest, PositionsPastTheEndShowThePaywall) {
  // "01" builds Intro1, Intro2, FinalPage. Position 2 is therefore the paywall itself, while 9
  // lies beyond the sequence and falls back to it.
  SubscriptionPageIndexSequenceHelper helper;
  EXPECT_EQ(helper.GetUpdatedIndex(1, "01"), Kind::Intro2);
  EXPECT_EQ(helper.GetUpdatedIndex(2, "01"), Kind::FinalPage);
  EXPECT_EQ(helper.GetUpdatedIndex(9, "01"), Kind::FinalPage);
  // Built once: a later order text changes nothing.
  EXPECT_EQ(helper.GetUpdatedIndex(0, "5"), Kind::Intro1);
}

TEST(SubUserProfileTest, FemaleAndOver25ComeFromTheOptionIndices) {
  SubUserProfile profile;
  EXPECT_FALSE(profile.IsFemale());
  EXPECT_FALSE(profile.IsOlderThan25());
  profile.GenderIndex = 1;
  profile.AgeIndex = 2;
  EXPECT_TRUE(profile.IsFemale());
  EXPECT_TRUE(profile.IsOlderThan25());
  profile.PrimaryGoal = "Fun";
  profile.Age = "26 to 35";
  // Each answer ends with a newline and an unanswered one leaves an empty line. GenderIndex is set
  // but its text is not, so the indices do not fill in the texts.
  EXPECT_EQ(profile.Text(), "Fun\n\n\n26 to 35\n");
}

class PageDotsTest : public testing::CoreTest {
 protected:
  // Three dots, as the screen has them.
  PageDotsTest() {
    for (int i = 0; i < 3; ++i) indexer.points.emplace_back(&row.AddChild("Dot").Add<ui::Image>());
  }
  // Reads which dots are active, in the order of the points list, so a whole row can be compared
  // at once.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& point : indexer.points) shown.push_back(point->node().activeSelf());
    return shown;
  }
  // Declared before indexer, which is added to this node; the constructor body then fills in the
  // dots.
  Node& row = scene.CreateRoot("Dots");
  ThreePointPageIndexerController& indexer = row.Add<ThreePointPageIndexerController>();
};

TEST_F(PageDotsTest, AGreaterCountClonesDotsAndASmallerOneOnlyHidesThem) {
  indexer.SetMaxIndexCount(4);
  ASSERT_EQ(indexer.points.size(), 4u);
  EXPECT_EQ(row.ChildCount(), 4u);
  EXPECT_EQ(indexer.MaxIndexCount(), 4);
  // Going from 4 down to 2 hides the last two dots and keeps them for reuse, so MaxIndexCount
  // still answers 4.
  indexer.SetMaxIndexCount(2);
  EXPECT_EQ(indexer.MaxIndexCount(), 4);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
  // The two shown dots are centred on the row.
  EXPECT_FLOAT_EQ(indexer.points[0]->node().anchoredPosition().x, -indexer.spacing / 2);
  EXPECT_FLOAT_EQ(indexer.points[1]->node().anchoredPosition().x, indexer.spacing / 2);
}

TEST_F(PageDotsTest, TheActiveDotTakesTheActiveColourAndAnIndexOutOfRangeIsRefused) {
  indexer.SetMaxIndexCount(3);
  indexer.SetActiveIndex(2);
  EXPECT_EQ(indexer.points[2]->color(), indexer.activeColor);
  EXPECT_EQ(indexer.points[0]->color(), indexer.passiveColor);
  // With three dots the valid indices are 0 to 2. A refused index is logged and leaves the earlier
  // choice in force.
  indexer.SetActiveIndex(3);
  EXPECT_EQ(indexer.ActiveIndex(), 2);
  EXPECT_EQ(LinesWith("Index is out of range: 3").size(), 1u);
}

// Builds the overlay as an inactive child and hands it to the popup controller, so it can only
// become visible through a call that a test makes.
class PurchasePopupTest : public testing::CoreTest {
 protected:
  PurchasePopupTest() {
    Node& overlay = screen.AddChild("Loading");
    overlay.SetActive(false);
    loading = &overlay.Add<LoadingIAPController>();
    popups.loadingIap = Ref<LoadingIAPController>(loading);
  }
  bool OverlayShown() const { return loading->node().activeSelf(); }

  Node& screen = scene.CreateRoot("Shop");
  AsyncProcessPopupController& popups = screen.Add<AsyncProcessPopupController>();
  LoadingIAPController* loading = nullptr;
};

TEST_F(PurchasePopupTest, TheOverlayHidesItselfAfterSevenSecondsAndARestartWaitsAgain) {
  popups.SetLoadingAnimationActive(true);
  Frames(50);  // 5 s
  EXPECT_TRUE(OverlayShown());
  popups.SetLoadingAnimationActive(true);
  // The first opening would have run out at 7 s, so an overlay still visible at 11 s proves that
  // the second call restarted the wait.
  Frames(60);  // 11 s: 6 s after the second opening
  EXPECT_TRUE(OverlayShown());
  // Reaches 7.1 s after the second opening, one frame past the limit, so rounding in the summed
  // frame times cannot decide the result.
  Frames(11);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(PurchasePopupTest, AResultClosesTheOverlayAndItsTimeOutStopsWithIt) {
  int timeouts = 0;
  // Opened directly rather than through popups, to pass a callback that counts time-outs.
  loading->Open([&] { ++timeouts; }, 7);
  Frames(30);
  popups.SetLoadingAnimationActive(false);
  EXPECT_FALSE(OverlayShown());
  // Runs on to 11 s, well past the 7 s limit, so a timer that survived the closing would have
  // raised the count.
  Frames(80);
  EXPECT_EQ(timeouts, 0);
}

TEST_F(PurchasePopupTest, ARefusedRequestFlashesTheOverlayForOneSecond) {
  popups.DisplayLoadingBarAndClose();
  EXPECT_TRUE(OverlayShown());
  // Still shown at 0.9 s and gone at 1.1 s, which brackets the one second from both sides.
  Frames(9);
  EXPECT_TRUE(OverlayShown());
  Frames(2);
  EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace tessarel
