// The cross-promotion cards over a model the test writes: which levels show the big card, what a click opens, the
// end-of-game weights and message, and cards that have nothing to show.
#include "commerce/cross_promo_cards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "device/device_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "sdk/links.h"
#include "sdk/settings.h"

namespace tessarel::testing {
namespace {

// Puts cross-promotion cards and the end-of-game popup over a small model of three games and
// checks what they show, open and log. The fixture installs a link recorder and the design file,
// then loads the model and resets the manager, so later cards work from the test's own data. A
// test sets a card up by level, by game index or by default, raises its button's click and
// compares the recorded address, label included. Model, rates and the test switch are process-wide
// settings, so the fixture's destructor puts them back.
constexpr const char* kModel = R"json({"DefaultGameIndex":0,
  "Row":[{"Level":20,"GameIndex":1}],
  "Games":[{"Name":"Kelpie Run","Link":"https://go.example/k","Impression":"https://view.example/k"},
           {"Name":"Orbit Jam","Link":"https://go.example/o","Impression":"https://view.example/o"},
           {"Name":"Velvet Maze","Link":"javascript:alert(1)","Impression":"https://view.example/v"}]})json";

// Two designs for each of the first two games, one for the third, drawn with the shipped artwork.
constexpr const char* kConfig = R"(DefaultGameIndex: 0
Games:
  - Name: Kelpie Run
    Code: T2
    DataSet:
      - {Key: b, Mini: kit/crosspromo/kelpie-run-mini, Half: kit/crosspromo/kelpie-run-medium}
      - {Key: a, Half: kit/crosspromo/kelpie-run-medium}
  - Name: Orbit Jam
    Code: T3
    DataSet:
      - {Key: b, Mini: kit/crosspromo/orbit-jam-mini, Half: kit/crosspromo/orbit-jam-medium}
      - {Key: a, Half: kit/crosspromo/orbit-jam-medium}
  - Name: Velvet Maze
    Code: VX
    DataSet:
      - {Key: m, Mini: kit/crosspromo/velvet-maze-mini, Half: kit/crosspromo/velvet-maze-medium}
)";

class RecordingLinks final : public sdk::Outward {
 public:
  bool OpenUrl(std::string_view url) override {
    // The view is copied into a string, because the text behind it need not outlive the call.
    opened.emplace_back(url);
    return true;
  }
  void Share(std::string_view, std::function<void(ShareResult)>) override {}
  std::vector<std::string> opened;
};

class CrossPromoCardsTest : public DeviceTest {
 protected:
  // The recorder, the offline switch and the design file are in place before UseModel resets the
  // manager, so whatever the reset reads already belongs to this test.
  CrossPromoCardsTest() {
    sdk::SetLinks(&links);
    sdk::Settings::SetOnline(false);  // impression requests fail at once rather than leave the machine
    WriteConfig("CrossPromoConfig", kConfig);
    UseModel(kModel);
  }
  // The recorder is a member of this fixture, so the global pointer to it is withdrawn before the
  // member is destroyed.
  ~CrossPromoCardsTest() override {
    sdk::SetLinks(nullptr);
    sdk::Settings::Reset();
    RemoteConfigManager::FirebaseConfig().CrossPromoGames.clear();
    RemoteConfigManager::FirebaseConfig().CrossPromoRates.clear();
    RemoteConfigManager::AdmostConfig().crossPromoTestEnabled = false;
  }

  // The manager is a singleton shared by the tests, so changing the text is followed by a reset.
  // Cards set up earlier in the test are not touched here.
  static void UseModel(const std::string& json) {
    RemoteConfigManager::FirebaseConfig().CrossPromoGames = json;
    CrossPromoManager::Instance()->Reset();
  }

  /// A big card with `slots` artwork slots, its button on its own node.
  BigCrossPromoController& BigCard(int slots, CrossPromoVariant variant = CrossPromoVariant::winbig) {
    Node& node = scene.CreateRoot("BigCard");
    node.MakeRect();
    auto& button = node.Add<ui::Button>();
    auto& card = node.Add<BigCrossPromoController>();
    card.promoButton = &button;
    card.variant = variant;
    for (int i = 0; i < slots; ++i) {
      Node& slot = node.AddChild("Slot" + std::to_string(i));
      slot.MakeRect();
      // Slot order is the order of the artwork roots; the tests reach the same nodes again as
      // Child(0) and Child(1).
      card.crossPromoRoots.emplace_back(&slot);
    }
    return card;
  }

  // A card with one artwork root. It is set up without a level, so its variant supplies the first
  // part of the link's label, as in "map-b".
  MiniCrossPromoController& MiniCard() {
    Node& node = scene.CreateRoot("MiniCard");
    node.MakeRect();
    auto& button = node.Add<ui::Button>();
    auto& card = node.Add<MiniCrossPromoController>();
    Node& art = node.AddChild("Art");
    art.MakeRect();
    card.promoRoot = &art;
    card.promoButton = &button;
    card.variant = CrossPromoVariant::map;
    return card;
  }

  RecordingLinks links;
};

TEST_F(CrossPromoCardsTest, ARowLevelShowsItsGameAndAClickOpensTheLevelAndSortedDesigns) {
  auto& card = BigCard(2);
  // Level 19 has no row. Level 20 has one with GameIndex 1, which is the second game, Orbit Jam.
  card.InitializeWithLevel(19);
  EXPECT_FALSE(card.IsCrossPromoTime);
  card.InitializeWithLevel(20);
  ASSERT_TRUE(card.IsCrossPromoTime);
  EXPECT_EQ(card.CrossPromoGame.Name, "Orbit Jam");
  ASSERT_EQ(card.bigCrossPromoInfos.size(), 2u);
  EXPECT_TRUE(card.bigCrossPromoInstances[0] && card.bigCrossPromoInstances[1]);
  Frames(1);

  card.promoButton->clicked.Raise();
  // The label is the level followed by the shown designs' keys in sorted order: the design file
  // lists b before a, yet the link ends in 20-a-b.
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://go.example/o?label=20-a-b"});
  EXPECT_EQ(LinesWith("Opening Cross Promo URL: https://go.example/o?label=20-a-b").size(), 1u);

  // Set up again (the win page does it each time): the click stays single and the old artwork goes.
  card.InitializeWithLevel(20);
  Frames(1);
  card.promoButton->clicked.Raise();
  // One click before and one after the second setup make two openings; a handler added twice would
  // make three.
  EXPECT_EQ(links.opened.size(), 2u);
  // Two slots with one artwork each give 2. The frame run above lets replaced artwork leave before
  // the children are counted.
  EXPECT_EQ(card.node().Child(0).ChildCount() + card.node().Child(1).ChildCount(), 2u);
}

TEST_F(CrossPromoCardsTest, TheRemoteTestRuleReplacesTheRows) {
  RemoteConfigManager::AdmostConfig().crossPromoTestEnabled = true;
  auto& card = BigCard(1);
  card.InitializeWithLevel(20);
  EXPECT_TRUE(card.IsCrossPromoTime);
  EXPECT_EQ(card.CrossPromoGame.Name, "Orbit Jam") << "the second step alternates to game 1";
  card.InitializeWithLevel(25);
  EXPECT_FALSE(card.IsCrossPromoTime);
  // Level 30 has no row in the model, so a game here can come from the test rule alone. Level 20
  // would show Orbit Jam under either rule.
  card.InitializeWithLevel(30);
  EXPECT_EQ(card.CrossPromoGame.Name, "Kelpie Run");
}

TEST_F(CrossPromoCardsTest, AnOverriddenTokenRedirectsOnlyThisCard) {
  auto& card = BigCard(1, CrossPromoVariant::endgame);
  // The override is matched by game name, and Initialize(0) below shows that very game, the first
  // of the model.
  card.overriddenTokensByGames.push_back({"Kelpie Run", "tok9"});
  card.Initialize(0);
  card.promoButton->clicked.Raise();
  ASSERT_EQ(links.opened.size(), 1u);
  // Kelpie Run has two designs for the one slot, so the key is read back from the card instead of
  // assuming which was picked.
  const std::string key = card.bigCrossPromoInfos.at(0)->Key;
  EXPECT_EQ(links.opened[0], CrossPromo::GetLinkByToken("tok9", "endgame-" + key)) << "no level: the origin's name";
  // The shared model must keep its own link; a token written into it would redirect the other
  // cards too.
  EXPECT_EQ(CrossPromoManager::Instance()->GetCrossPromo().Games[0].Link, "https://go.example/k");
}

TEST_F(CrossPromoCardsTest, LinksThatAreNotWebAddressesAreNeverOpened) {
  auto& card = BigCard(1);
  // Index 2 is Velvet Maze, whose link in the model has a scheme other than a web one.
  card.Initialize(2);
  card.promoButton->clicked.Raise();
  EXPECT_TRUE(links.opened.empty());
  EXPECT_EQ(LinesWith("The cross promo link is not a web address").size(), 1u);
}

TEST_F(CrossPromoCardsTest, TheMiniCardShowsTheDefaultGameAndHidesWhenThereIsNone) {
  auto& card = MiniCard();
  card.Initialize();
  card.Initialize();
  Frames(1);
  EXPECT_TRUE(card.node().activeSelf());
  ASSERT_NE(card.currentPromo, nullptr);
  EXPECT_EQ(card.currentPromo->Key, "b") << "the only mini design of the default game";
  EXPECT_EQ(card.promoRoot->ChildCount(), 1u) << "set up twice, one artwork";
  card.promoButton->clicked.Raise();
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://go.example/k?label=map-b"});

  // A malformed list is logged and promotes nothing: the card hides and opens nothing.
  UseModel(R"({"Games":[{"Name":)");
  auto& none = MiniCard();
  none.Initialize();
  EXPECT_FALSE(none.node().activeSelf());
  EXPECT_FALSE(LinesWith("The cross-promoted games are not readable").empty());
  // Called directly because the card is hidden. The count stays at 1, the opening made by the
  // first card's click.
  none.OpenPromoGame();
  EXPECT_EQ(links.opened.size(), 1u);
  auto& big = BigCard(1);
  big.InitializeWithLevel(20);
  EXPECT_FALSE(big.IsCrossPromoTime);
}

TEST_F(CrossPromoCardsTest, EndGameWeightsKeepValidPairsInOrderAndFallBackToTheDefault) {
  auto& popup = scene.CreateRoot("Popup").Add<EndGameCrossPromoController>();
  struct Case {
    const char* rates;
    const char* kept;
  };
  // The text is read as pairs of game index and weight. Index 7 is dropped because the model has
  // three games; a repeated game keeps its first weight, so "1,2,1,9,0" leaves "1,2" and the
  // unpaired 0 goes. When no pair survives, the default game 0 gets weight 1.
  for (const Case& c : {Case{"0,3,1,1", "0,3,1,1"}, Case{"0,3,1,1,2,5,7,1", "0,3,1,1,2,5"}, Case{"0,0", "0,1"},
                        Case{"1,2,1,9,0", "1,2"}, Case{"x,1,-1,2", "0,1"}, Case{"", "0,1"}}) {
    popup.SetCrossPromoRateSettings(c.rates);
    EXPECT_EQ(popup.CrossPromoRateSettings(), c.kept) << c.rates;
  }
  EXPECT_EQ(LinesWith("is weighted twice").size(), 1u);

  popup.SetCrossPromoRateSettings("0,3,1,1");
  EXPECT_EQ(popup.TotalWeight(), 4);
  // Each game covers the draws above the previous running total up to and including its own: game
  // 0 takes 0 to 3 without the 0 itself, game 1 takes above 3 up to 4.
  EXPECT_EQ(popup.ChooseGame(0.5f), 0);
  EXPECT_EQ(popup.ChooseGame(3.0f), 0);
  EXPECT_EQ(popup.ChooseGame(3.01f), 1);
  EXPECT_EQ(popup.ChooseGame(4.0f), 1);
  EXPECT_EQ(popup.ChooseGame(0.0f), 1) << "a draw of 0 matches no entry: the last stays chosen";

  UseModel("");
  popup.SetCrossPromoRateSettings("");
  EXPECT_EQ(popup.CrossPromoRateSettings(), "") << "nothing promoted, nothing weighted";
}

TEST_F(CrossPromoCardsTest, TheEndOfGamePopupNamesTheGameItShows) {
  // With a single weighted game the draw cannot change the result, so the name checked below is
  // certain. The rates are set before the popup is built.
  RemoteConfigManager::FirebaseConfig().CrossPromoRates = "2,1";
  Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/EndGameCrossPromoController"));
  auto& popup = *node.Get<EndGameCrossPromoController>();
  Frames(1);
  const EndGameCrossPromoView& view = *popup.View();
  EXPECT_EQ(view.BigCrossPromoPanel->CrossPromoGame.Name, "Velvet Maze");
  EXPECT_NE(view.MessageText->text().find("you can play our other game: Velvet Maze!"), std::string::npos)
      << view.MessageText->text();
}

}  // namespace
}  // namespace tessarel::testing
