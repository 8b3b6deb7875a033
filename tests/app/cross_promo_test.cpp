// The cross-promotion's remote model, code map, big-card test rule, links and design draws.
#include "commerce/crosspromo/cross_promo.h"

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "device/device_fixture.h"
#include "engine/platform/random.h"
#include "fixtures_folder.h"

namespace tessarel::testing {
namespace {

// Covers the path from remote text to a promoted game: JSON is parsed into a model, a game is
// picked from it by name, index or level, and its links and card designs are derived. The model
// tests work on plain objects, while the rule and manager tests change the shared remote
// configuration and put it back in their destructors. This sample model serves both the parsing
// test and the manager test; its default index 1 is Orbit Jam, the game expected wherever a lookup
// falls back.
constexpr const char* kModel = R"({"DefaultGameIndex":1,
  "Row":[{"Level":14,"GameIndex":2},{"Level":29,"GameIndex":0}],
  "Games":[{"Name":"Kelpie Run","Link":"https://go.example/k","Impression":"https://view.example/k"},
           {"Name":"Orbit Jam","Link":"https://go.example/o","LargeImages":[{"Name":"orbit-l"}]},
           {"Name":"Velvet Maze"}]})";

TEST(CrossPromoModelTest, ReadsItsJsonAndRefusesWhatIsNotTheModel) {
  const auto model = CrossPromo::FromJson(kModel);
  ASSERT_TRUE(model.has_value());
  EXPECT_EQ(model->DefaultGameIndex, 1);
  ASSERT_EQ(model->Row.size(), 2u);
  EXPECT_EQ(model->Row[0].Level, 14);
  ASSERT_EQ(model->Games.size(), 3u);
  EXPECT_EQ(model->Games[1].LargeImages.at(0).Name, "orbit-l");
  EXPECT_EQ(model->GetGame("Velvet Maze").Name, "Velvet Maze");
  EXPECT_EQ(model->GetGame("Nobody").Name, "Orbit Jam") << "an unknown name gives the default game";
  EXPECT_EQ(model->GetGame(7).Name, "Orbit Jam");

  // The inputs are no text, broken JSON, a list at the top, an object where a list belongs, and
  // values of the wrong type, including a fractional level. One wrong field refuses the whole
  // model.
  for (const char* bad : {"", "{", "[1,2]", R"({"Games":{"Name":"x"}})", R"({"Games":[{"Name":3}]})",
                          R"({"DefaultGameIndex":"one"})", R"({"Row":[{"Level":1.5}]})"}) {
    // Declared inside the loop, so a message left by an earlier input cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(CrossPromo::FromJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(CrossPromo().GetGame(0).IsEmpty()) << "no games: the empty record";
}

TEST(CrossPromoModelTest, TheShippedGamesAreReadableWebLinks) {
  const YAML::Node sdk =
      YAML::LoadFile((std::filesystem::path(tessarel::testing::FixturesFolder()) / "../../content/sdk.yaml").string());
  // The games are stored as JSON text inside a YAML value, so the file is parsed twice. The count
  // below is fixed at three, so adding a shipped game means updating this test.
  const auto model = CrossPromo::FromJson(sdk["remote"]["firebase"]["Cross_Promo_Games"].as<std::string>());
  ASSERT_TRUE(model.has_value());
  ASSERT_EQ(model->Games.size(), 3u);
  for (const auto& game : model->Games) {
    EXPECT_TRUE(CrossPromo::IsWebLink(game.Link)) << game.Name;
    EXPECT_TRUE(CrossPromo::IsWebLink(game.Impression)) << game.Name;
  }
}

TEST(CrossPromoModelTest, AnIndexOutOfRangeFallsBackToTheDefaultThenTheFirst) {
  CrossPromo model;
  model.Games.resize(3);
  // The default is checked against the list too: 5 is outside three games, so the answer is 0. A
  // default of 2 is usable and is returned, and a valid request such as 1 never consults the
  // default.
  model.DefaultGameIndex = 5;
  EXPECT_EQ(model.GetAvailableGameIndex(-1), 0);
  model.DefaultGameIndex = 2;
  EXPECT_EQ(model.GetAvailableGameIndex(-1), 2);
  EXPECT_EQ(model.GetAvailableGameIndex(1), 1);
}

TEST(CrossPromoModelTest, LinksCarryTheirLabelAndOnlyWebAddressesPass) {
  // An empty label adds no query at all, not an empty `label=`.
  EXPECT_EQ(CrossPromo::GetLink("https://go.example/a", ""), "https://go.example/a");
  EXPECT_EQ(CrossPromo::GetLink("https://go.example/a", "12-a-b"), "https://go.example/a?label=12-a-b");
  EXPECT_EQ(CrossPromo::GetLinkByToken("tok", "map-T2"), CrossPromo::ClickHost + "/tok?label=map-T2");
  EXPECT_EQ(CrossPromo::GetImpressionByToken("tok", ""), CrossPromo::ImpressionHost + "/impression/tok");
  // The scheme is matched without regard to case. An address also needs a host and may not contain
  // spaces or line breaks, and schemes other than http and https are refused.
  for (const char* good : {"https://go.example/a?label=x", "HTTP://go.example"})
    EXPECT_TRUE(CrossPromo::IsWebLink(good)) << good;
  for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "https://", "https:///x",
                          "https://go.example/a b", "https://go.example/a;\nrm -rf /", "market://details?id=x"})
    EXPECT_FALSE(CrossPromo::IsWebLink(bad)) << bad;
}

TEST(CrossPromoModelTest, GameCodesAreReadInPairsUntilAnIndexRepeats) {
  EXPECT_EQ(ParseCrossPromoCodeIndex("T2,0,T3,1,VX,2"), (std::map<int, std::string>{{0, "T2"}, {1, "T3"}, {2, "VX"}}));
  // A pair whose index is not a number is skipped and reading goes on, so VX is still found.
  EXPECT_EQ(ParseCrossPromoCodeIndex("T2,0,T3,x,VX,2"), (std::map<int, std::string>{{0, "T2"}, {2, "VX"}}));
  // A repeated index ends the reading: the first code keeps index 0, and the valid VX pair after
  // it is lost.
  EXPECT_EQ(ParseCrossPromoCodeIndex("T2,0,T3,0,VX,2"), (std::map<int, std::string>{{0, "T2"}}));
  EXPECT_EQ(ParseCrossPromoCodeIndex("T2,0,,T3"), (std::map<int, std::string>{{0, "T2"}}));
}

TEST(CrossPromoModelTest, DesignKeysSortAndJoin) {
  CrossPromoInfo b{"b"}, a{"a"}, c{"c"};
  // The result does not depend on the order of the pointers, so the same set of designs always
  // gives the same key.
  EXPECT_EQ(CrossPromoInfo::SortKeysAndConcat({&b, &a, &c}), "a-b-c");
  EXPECT_EQ(CrossPromoInfo::SortKeysAndConcat({}), "");
}

TEST(CrossPromoModelTest, DrawsDistinctDesignsOfTheSizeAndFallsBackFromTheFilter) {
  CrossPromoGameConfig game;
  // Only the first two designs have a Mini image, their fifth field. The third has just a key and
  // cannot be drawn at that size.
  game.DataSet = {{"one", "", "", "", "cards/One"}, {"two", "", "cards/TwoL", "", "cards/Two"}, {"three"}};
  GlobalRandom().Seed(7);
  auto drawn = game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Mini, 3);
  ASSERT_TRUE(drawn.has_value());
  // Three are asked for but two qualify, so a caller must be ready for fewer designs than
  // requested.
  ASSERT_EQ(drawn->size(), 2u);
  EXPECT_NE((*drawn)[0], (*drawn)[1]);
  // Sorting the keys keeps this check independent of the order in which the generator drew them.
  EXPECT_EQ(CrossPromoInfo::SortKeysAndConcat(*drawn), "one-two");

  // The empty entries after the commas are ignored, leaving "two" as the whole filter.
  game.SetAvailablePromoCodesConfig("two,,");
  drawn = game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Mini, 3);
  ASSERT_EQ(drawn->size(), 1u);
  EXPECT_EQ(drawn->front()->Key, "two");
  game.SetAvailablePromoCodesConfig("three");
  EXPECT_EQ(game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Mini, 3)->size(), 2u) << "no match: all designs";
  // A size for which no design has an image gives no value, whereas asking for zero designs of a
  // size that exists gives an empty list. Callers have to tell the two apart.
  EXPECT_FALSE(game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Medium, 1).has_value());
  EXPECT_TRUE(game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Large, 0)->empty());
}

TEST(CrossPromoModelTest, TheSameSeedDrawsTheSameDesigns) {
  CrossPromoGameConfig game;
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h"}) game.DataSet.push_back({key, "", "", "", "cards/X"});
  auto draw = [&] {
    // Seeding inside the lambda starts both runs from the same generator state. Seeded once
    // outside, the second run would continue the sequence of the first.
    GlobalRandom().Seed(11);
    std::string keys;
    for (int i = 0; i < 6; ++i) keys += game.GetRandomPromo(CrossPromoGameConfig::PromoSize::Mini, 1)->front()->Key;
    return keys;
  };
  EXPECT_EQ(draw(), draw());
}

class CrossPromoTestRuleTest : public DeviceTest {
 protected:
  // The remote configuration is shared between tests, so the switch, the range and the game list
  // go back to the values that the rule test expects at its start.
  ~CrossPromoTestRuleTest() override {
    auto& remote = RemoteConfigManager::AdmostConfig();
    remote.crossPromoTestEnabled = false;
    remote.crossPromoStartRangeFinish = "10,10,390";
    remote.crossPromoGameIndex = "0,1";
  }
  /// The game index the rule gives `level`, or -1.
  int At(int level, int games = 2) {
    // The games are empty records; only their number matters, as it decides which indices have a
    // game.
    OtherGame game;
    int index = -1;
    std::vector<OtherGame> list(static_cast<std::size_t>(games));
    return rule.TryGetCrossPromoIndex(level, list, game, index) ? index : -1;
  }
  CrossPromoTest rule;
};

TEST_F(CrossPromoTestRuleTest, TheRuleAlternatesGamesOnEveryStepOnceSwitchedOn) {
  EXPECT_EQ(At(10), -1) << "off by default";
  auto& remote = RemoteConfigManager::AdmostConfig();
  remote.crossPromoTestEnabled = true;
  // With start 10, step 10 and finish 390, levels 10, 20 and 30 are steps 0, 1 and 2, and the two
  // listed games alternate: 0, 1, 0. Level 15 falls between steps, and 0 and 400 lie outside the
  // range.
  EXPECT_EQ(At(10), 0);
  EXPECT_EQ(At(20), 1);
  EXPECT_EQ(At(30), 0);
  EXPECT_EQ(At(15), -1);
  EXPECT_EQ(At(400), -1);
  EXPECT_EQ(At(0), -1);

  remote.crossPromoGameIndex = "0,7,1";
  EXPECT_EQ(At(20), 1) << "an index without a game gives way to the next";

  struct Case {
    const char* rule;
    int level;
    int index;
  };
  // With a single game listed, the result can only be 0 or -1, so these cases test the range text
  // alone.
  remote.crossPromoGameIndex = "0";
  // A step of 0 still promotes at level 11 and must not end in a division by zero. A missing part,
  // a start beyond the finish or a part that is not a number gives no promotion.
  for (const Case& c :
       {Case{"10,0,390", 11, 0}, Case{"10,10", 10, -1}, Case{"400,10,390", 400, -1}, Case{"10,x,390", 10, -1}}) {
    remote.crossPromoStartRangeFinish = c.rule;
    EXPECT_EQ(At(c.level), c.index) << c.rule;
  }
}

class CrossPromoManagerTest : public DeviceTest {
 protected:
  ~CrossPromoManagerTest() override { RemoteConfigManager::FirebaseConfig().CrossPromoGames.clear(); }
};

TEST_F(CrossPromoManagerTest, AMalformedOrMissingModelPromotesNothing) {
  auto& manager = *CrossPromoManager::Instance();
  EXPECT_FALSE(CrossPromoManager::IsCrossPromoValid());
  RemoteConfigManager::FirebaseConfig().CrossPromoGames = R"({"Games":[{"Name":)";
  // The model text is replaced first and Reset follows, so that the manager takes up the new text
  // before its validity is asked.
  manager.Reset();
  EXPECT_FALSE(CrossPromoManager::IsCrossPromoValid());
  RemoteConfigManager::FirebaseConfig().CrossPromoGames = kModel;
  manager.Reset();
  ASSERT_TRUE(CrossPromoManager::IsCrossPromoValid());
  OtherGame game;
  // The sample row with Level 14 applies to level 15, one higher, and its game index 2 is Velvet
  // Maze.
  EXPECT_TRUE(manager.IsBigCrossPromoLevel(15, game));
  EXPECT_EQ(game.Name, "Velvet Maze");
  // `game` is filled in even when the answer is false, so only the returned value tells whether
  // this is a big-card level.
  EXPECT_FALSE(manager.IsBigCrossPromoLevel(14, game));
  EXPECT_EQ(game.Name, "Orbit Jam") << "no row: the default game";
}

}  // namespace
}  // namespace tessarel::testing
