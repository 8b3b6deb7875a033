// The simulated leaderboard: scores and ranks on the shipped board, the draws and generators of its authoring, the
// pooled list's focus, and the popup sliding the player from the last rank shown to the new one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/config/config_assets.h"
#include "core/log_capture.h"
#include "device/device_fixture.h"
#include "engine/platform/random.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "fixtures_folder.h"
#include "meta/leaderboard/board_view_controller.h"
#include "meta/leaderboard/leader_board_config.h"
#include "meta/leaderboard/leader_board_controller.h"
#include "meta/phases/leader_board_helper.h"

namespace tessarel::testing {
namespace {

// Reads a config from the packaged content, found relative to the fixtures folder. A name with no
// file gives an empty string rather than an error, so a wrong path shows up only in the checks
// that use the text.
std::string Shipped(const std::string& config) {
  std::ifstream file(std::filesystem::path(tessarel::testing::FixturesFolder()) / "../../content/config" /
                     (config + ".yaml"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(LeaderBoardConfig, ScoresSumTheLevelsOnTheTableAndRanksCountFromTheTop) {
  LeaderBoardConfig config;
  // An empty score table is refused even though index 0 alone would merely be off the table; once
  // the table has entries, the same kind of index is skipped quietly.
  EXPECT_THROW(config.CalculateScore({0}), std::logic_error);
  config.singleLevelScores = {10, 20, 30};
  EXPECT_EQ(config.CalculateScore({}), 0);
  // Indexes 0 and 2 give 10 + 30 = 40, while 3 is one past the end and -1 lies before the start.
  EXPECT_EQ(config.CalculateScore({0, 2, 3, -1}), 40) << "indexes off the table add nothing";
  // The board is stored from the lowest score to the highest, and ranks are read from its end:
  // with three rows, rank 1 is the last row and rank 3 the first. Rank 4 gives a blank item
  // instead of failing.
  config.Board = {{"Low", "fr", 5}, {"Mid", "de", 50}, {"Top", "jp", 500}};
  EXPECT_EQ(config.GetItemAt(1).Name, "Top");
  EXPECT_EQ(config.GetItemAt(3).Name, "Low");
  EXPECT_EQ(config.GetItemAt(4).Name, "") << "no such rank";
  EXPECT_EQ(BoardItemInfo("Ana", "es", 12).ToString(), "Ana,es,12");
}

TEST(RandomUtil, IndexSetsAreDistinctWhileTheSetLastsAndRepeatAfter) {
  // Twenty fixed seeds keep a pass from resting on one lucky sequence, and a failure can be
  // repeated exactly.
  for (int seed = 0; seed < 20; ++seed) {
    Random random(static_cast<std::uint64_t>(seed));
    const RandomUtil::Draw draw = [&](int n) { return random.Range(0, n); };
    const auto three = RandomUtil::GetRandomIndexSet(5, 3, draw);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (const int i : three) EXPECT_TRUE(i >= 0 && i < 5);
    // Five indexes are asked from a range of three, so the first three picks must use up 0, 1 and
    // 2 before any repeat. The last two are checked only for range, as either may be any of the
    // three.
    const auto five = RandomUtil::GetRandomIndexSet(3, 5, draw);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(std::set<int>(five.begin(), five.begin() + 3), (std::set<int>{0, 1, 2}));
    for (const int i : five) EXPECT_TRUE(i >= 0 && i < 3);
  }
}

TEST(RandomUtil, ANormalDrawStaysFiniteAtTheEdgesOfTheUniformDraws) {
  for (const double u : {0.0, 0.5, 1.0}) {
    // The lambda returns the same value however often it is called, so both ends of the uniform
    // range reach each draw the formula makes.
    const double value = RandomUtil::NormalRandom(500, 500, [u] { return u; });
    EXPECT_TRUE(std::isfinite(value)) << u;
  }
  // With every draw at zero the random part vanishes and the result stays at 500.
  EXPECT_NEAR(RandomUtil::NormalRandom(500, 500, [] { return 0.0; }), 500, 1e-9);
}

TEST(LeaderBoardConfig, TheShippedBoardCoversEveryRankInAscendingOrder) {
  const auto folder = std::filesystem::path(tessarel::testing::FixturesFolder()) / "../../content/config";
  // The folder has to be set before the load below, because the config is looked up by its type
  // and no path is passed.
  ConfigAssets::SetFolder(folder);
  const auto* config = XwUtility::LoadConfig<LeaderBoardConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_GE(config->Board.size(), 200u);
  EXPECT_EQ(config->singleLevelScores.size(), 399u);
  // The strict comparison lets neighbouring rows share a score. The order itself matters because
  // ranks are counted from the end of the board, so one misplaced row would give wrong ranks.
  EXPECT_TRUE(std::is_sorted(config->Board.begin(), config->Board.end(),
                             [](const BoardItemInfo& a, const BoardItemInfo& b) { return a.Score < b.Score; }));
  // Each PhotoId doubles as the name of a flag picture, so a new row needs an SVG with that name
  // in the art folder.
  for (const auto& row : config->Board)
    EXPECT_TRUE(std::filesystem::exists(folder / "../art/flags" / (row.PhotoId + ".svg"))) << row.PhotoId;
}

TEST(LeaderBoardConfig, TheGeneratorsWriteABoardFromTheSampleFiles) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "leaderboard-samples";
  // The temporary folder can survive an earlier run, and Refresh reads files it finds there, so
  // leftovers could stand in for freshly generated results.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Three names for a board of five rows are deliberately too few: the board must still reach its
  // full length and the shortage must be logged.
  std::ofstream(folder / "LeaderBoardInitialNameSet.csv") << "Ada\nBo\nCy\n";
  std::ofstream(folder / "LeaderBoardAvatarIdSet.csv") << "fr\nde\n";
  LeaderBoardConfig config;
  config.refresh = config.generatePhotoIds = config.generateSingleRandomProgress = true;
  config.generateSimulatedDistribution = config.generateBoard = true;
  config.basicWinScores = {10, 20};
  // There are more levels than entries in basicWinScores, so the generator has to stretch two
  // basic scores over twelve levels.
  config.maxLevelCount = 12;
  config.boardLength = 5;
  Random random(3);
  LogCapture log;
  // Both sources of chance are passed in, one for whole numbers below a bound and one for
  // fractions, and share a single seeded generator, so the order of calls decides the board.
  config.Refresh(
      folder, [&](int n) { return random.Range(0, n); },
      [&] { return static_cast<double>(random.Range(0, 1000)) / 1000; });
  // Refresh clears the request flags once it has served them, so the same config does not generate
  // again on its next call.
  EXPECT_FALSE(config.refresh || config.generateBoard || config.generatePhotoIds);
  EXPECT_EQ(config.singleLevelScores.size(), 12u);
  ASSERT_EQ(config.Board.size(), 5u);
  EXPECT_TRUE(log.Contains("Given name set is smaller than board length: 5"));
  EXPECT_TRUE(std::is_sorted(config.Board.begin(), config.Board.end(),
                             [](const BoardItemInfo& a, const BoardItemInfo& b) { return a.Score < b.Score; }));
  for (const auto& row : config.Board) {
    EXPECT_TRUE(row.PhotoId == "fr" || row.PhotoId == "de");
    EXPECT_LE(row.Score, config.maxPossiblescore);
  }

  // A second pass reads the files back instead of drawing again.
  LeaderBoardConfig again;
  // Only refresh is set here and the draws are constant, so a board equal to the first one has to
  // come from what the first pass wrote to the folder.
  again.refresh = true;
  again.boardLength = 5;
  again.Refresh(
      folder, [](int) { return 0; }, [] { return 0.0; });
  EXPECT_EQ(again.Board, config.Board);
  EXPECT_EQ(again.photoSelectionSet, config.photoSelectionSet);
}

TEST(LeaderBoardPopup, TheStartingRankIsAtMostTwentyRanksAway) {
  struct Case {
    int player, last, start;
  };
  // The last rank is pulled to within 20 of the player's, on whichever side it lies. From 150 to
  // 100 the slide starts at 100 + 20 = 120, and from 100 to 150 at 150 - 20 = 130. A last rank of
  // 110 is only 10 away and is kept.
  for (const Case& c : {Case{100, 150, 120}, Case{100, 110, 110}, Case{150, 100, 130}, Case{7, 7, 7}}) {
    EXPECT_EQ(LeaderBoardController::StartingRank(c.player, c.last, 20), c.start) << c.player << " " << c.last;
  }
}

class LeaderBoardCheckTest : public DeviceTest {};

TEST_F(LeaderBoardCheckTest, TheCheckRanksThePlayerOnTheShippedBoardAndIntroducesItOnce) {
  // The config is written before the first check, which needs both the board and the level scores
  // to rank the player.
  WriteConfig("LeaderBoardConfig", Shipped("LeaderBoardConfig"));
  LeaderBoardHelper helper;
  helper.isEnabled = true;
  helper.CheckForLeaderBoardCase(9);
  EXPECT_FALSE(helper.IsLeaderBoardTime()) << "not a check level";
  helper.CheckForLeaderBoardCase(8);
  EXPECT_TRUE(helper.IsLeaderBoardTime()) << "never introduced: due even with the rank unchanged";
  EXPECT_EQ(helper.PlayerRank(), 200) << "no level passed: below every player";
  // The check itself records the introduction, as no popup is opened in this test. Calling it is
  // therefore not free of side effects.
  EXPECT_TRUE(preferences->GetInt(LeaderBoardHelper::PlayerPrefsIsLeaderBoardIntroduced, 0) == 1);

  // A new helper shares nothing with the first but the stored preferences, so its answer shows
  // that the introduction and the rank are remembered there and not in the object.
  LeaderBoardHelper again;
  again.isEnabled = true;
  again.CheckForLeaderBoardCase(13);
  EXPECT_FALSE(again.IsLeaderBoardTime()) << "introduced, and the rank has not moved";
}

TEST_F(LeaderBoardCheckTest, ABoardWithoutLevelScoresShowsNothingAndLetsTheMapGoOn) {
  // The board has a row but no singleLevelScores, the case in which CalculateScore throws. The
  // check must catch that, log it and leave the leaderboard not due, or the exception would reach
  // the map.
  WriteConfig("LeaderBoardConfig", "Board: [{Name: Ada, PhotoId: fr, Score: 10}]\n");
  LeaderBoardHelper helper;
  helper.isEnabled = true;
  LogCapture log;
  EXPECT_NO_THROW(helper.CheckForLeaderBoardCase(8));
  EXPECT_FALSE(helper.IsLeaderBoardTime());
  EXPECT_TRUE(log.Contains("Single Level Scores are not implemented!"));
}

// Builds the popup as the game does, from its template under a portrait canvas, and opens it on
// the packaged board. The config is written first so that the list has its rows to show by the
// time the constructor ends.
class LeaderBoardPopupTest : public DeviceTest {
 protected:
  LeaderBoardPopupTest() {
    WriteConfig("LeaderBoardConfig", Shipped("LeaderBoardConfig"));
    Node& canvas = scene.CreateRoot("Canvas");
    canvas.MakeRect();
    canvas.SetSize({1080, 1920});
    Node& node = canvas.Adopt(templates.Instantiate(scene, "screens/LeaderBoardController"));
    popup = node.Get<LeaderBoardController>();
    popup->Open();
    Frames(3);
  }

  BoardViewController& List() { return *popup->View()->BoardView; }
  BoardItemController& Pinned() { return *popup->View()->CenteredPlayerItem; }
  /// The ranks that have a row in the content.
  std::set<int> Ranks() {
    std::set<int> ranks;
    for (const auto& [rank, row] : List().allocatedItems) ranks.insert(rank);
    return ranks;
  }

  // Points into the node adopted by the canvas; the scene owns it, so the fixture never deletes
  // it.
  LeaderBoardController* popup = nullptr;
};

TEST_F(LeaderBoardPopupTest, AFocusCentresAClampedRankWithTheRowsAroundIt) {
  BoardViewController& list = List();
  int completed = 0;
  list.OnSlidingComplete.Add(std::function<void()>([&] { ++completed; }));
  // A duration of zero places the list at once, without waiting for a frame. Rank 1 cannot be
  // centred without a gap above it, so the target is clamped to rank 3.
  list.Focus(1, false, 0);
  EXPECT_EQ(list.contentArea->anchoredPosition().y, list.GetTargetLocalPosition(3)) << "done in the same call";
  // Up to three rows are kept on either side of the centre. Around rank 3 that would be 0 to 6,
  // and as rank 0 does not exist, 1 to 6 remain.
  EXPECT_EQ(Ranks(), (std::set<int>{1, 2, 3, 4, 5, 6}));
  // The second argument marks the final focus, the one that raises OnSlidingComplete. At the lower
  // end 199 is clamped to 198, and the rows stop at 200.
  list.Focus(199, true, 0);
  EXPECT_EQ(list.contentArea->anchoredPosition().y, list.GetTargetLocalPosition(198));
  EXPECT_EQ(Ranks(), (std::set<int>{195, 196, 197, 198, 199, 200}));
  EXPECT_EQ(completed, 1) << "only a final focus reports";
  list.Focus(100, false, 0);
  EXPECT_EQ(Ranks(), (std::set<int>{97, 98, 99, 100, 101, 102, 103}));
  // A focus far away takes its rows from the pool and returns the old ones. Together they must
  // stay at seven, the most that one focus needs, or scrolling would keep creating rows.
  EXPECT_EQ(list.allocatedItems.size() + list.pool.size(), 7u) << "the rows are the preloaded ones";
}

TEST_F(LeaderBoardPopupTest, ThePlayerSlidesFromTheStartingRankToTheNewOne) {
  // The last rank is 50 away, so the slide starts at 100 + 20 = 120 rather than at 150.
  popup->Initialize(100, 150);
  EXPECT_EQ(popup->_lastRank, 120);
  Frames(2);
  // During the slide the pinned item stands in for the player, and the real row for rank 100 takes
  // over only when the list arrives.
  EXPECT_TRUE(Pinned().node().activeSelf());
  EXPECT_GT(Pinned().ActiveItemInfo.Name.size(), 0u);
  Frames(20);
  EXPECT_EQ(preferences->GetInt(LeaderBoardController::PlayerPrefRank, 0), 100);
  ASSERT_TRUE(popup->playerBoardItem);
  EXPECT_EQ(popup->playerBoardItem->rankText->text(), "#100");
  EXPECT_TRUE(popup->playerBoardItem->IsPlayer);
  EXPECT_FALSE(Pinned().node().activeSelf()) << "the player's own row took over";
  EXPECT_TRUE(popup->View()->NameEditorView->node().activeSelf()) << "no name yet";

  // An empty field keeps the name shown as the placeholder.
  popup->View()->saveNameButton->clicked.Raise();
  EXPECT_EQ(preferences->GetText(LeaderBoardController::PlayerPrefUserName, ""), "You");
}

TEST_F(LeaderBoardPopupTest, AnUnchangedRankNeitherSlidesNorStoresIt) {
  popup->Initialize(42, 42);
  Frames(20);
  // Read without a default, the preference comes back as an optional, which tells a rank never
  // stored from a stored zero.
  EXPECT_FALSE(preferences->GetInt(LeaderBoardController::PlayerPrefRank).has_value());
  EXPECT_FALSE(popup->View()->NameEditorView->node().activeSelf());
  ASSERT_TRUE(popup->playerBoardItem);
  EXPECT_EQ(popup->playerBoardItem->rankText->text(), "#42");
}

TEST_F(LeaderBoardPopupTest, MedalsGoToTheFirstThreeAndLongRanksWidenTheirTab) {
  BoardItemController& row = Pinned();
  for (int rank : {1, 2, 3}) {
    row.SetRank(rank);
    EXPECT_TRUE(row.medalImage->node().activeSelf()) << rank;
  }
  row.SetRank(4);
  EXPECT_FALSE(row.medalImage->node().activeSelf());
  EXPECT_EQ(row.RankPanelWidth(99), 120);
  // Two digits fit the basic width of 120 and each further digit adds 23: 143 for rank 100 and 120
  // + 2 * 23 = 166 for rank 1000.
  EXPECT_EQ(row.RankPanelWidth(100), 143);
  row.SetRank(1000);
  EXPECT_EQ(row.rankPanel->Size().x, 166);
}

}  // namespace
}  // namespace tessarel::testing
