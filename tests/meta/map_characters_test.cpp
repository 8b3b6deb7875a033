// The characters of the map: the shipped cast (names, portraits, cards in every language), their figures beside the
// road, lit once earned and tappable only then, and the card that shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/levels/level_manager.h"
#include "core/config/config_assets.h"
#include "core/services/internet_connection_manager.h"
#include "device/device_fixture.h"
#include "device/localization/localization_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/main_screen.h"
#include "meta/map/map_characters_config.h"
#include "meta/map/prodigy_info_controller.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_hooks.h"
#include "profile/profile_manager.h"

namespace tessarel {
namespace {

// Reads a packaged language file into a map from key to text. A line is split at its first " = ",
// so any later one stays in the text. Blank lines, lines starting with # and lines without the
// separator are skipped, and a repeated key keeps its last text.
std::map<std::string, std::string> ReadLanguage(const std::string& code) {
  std::ifstream file(PackagedContentFolder() / "languages" / (code + ".txt"));
  std::map<std::string, std::string> texts;
  for (std::string line; std::getline(file, line);) {
    const auto equals = line.find(" = ");
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    texts[line.substr(0, equals)] = line.substr(equals + 3);
  }
  return texts;
}

class MapCharactersTest : public testing::DeviceTest {
 protected:
  MapCharactersTest() { ConfigAssets::SetFolder(PackagedContentFolder() / "config"); }

  // Starts a real profile offline and runs frames until it is ready. Pellory and the profile hooks
  // are set up before ProfileManager is initialized, and that order should be kept.
  ProfileManager& StartProfile() {
    std::ifstream shipped(PackagedContentFolder() / "config" / "PelloryConfig.yaml");
    std::stringstream text;
    text << shipped.rdbuf();
    WriteConfig("PelloryConfig", text.str());
    // The folder is set again after WriteConfig, so whatever loads from here on reads the packaged
    // configs.
    ConfigAssets::SetFolder(PackagedContentFolder() / "config");
    InternetConnectionManager::SetPlatformReachability([] { return NetworkReachability::NotReachable; });
    Pellory::Instance().Initialize();
    ProfileHooks::Get().StartWaitingForCustomProcesses();
    ProfileManager& profile = *ProfileManager::Instance();
    profile.Initialize();
    // The start needs frames to finish. The cap of 200 keeps a start that never completes from
    // hanging the whole run.
    for (int i = 0; i < 200 && !profile.IsReady(); ++i) Frames(1);
    return profile;
  }

  /// The shipped map screen with the profile's opened level at `opened`.
  MapController& Map(int opened) {
    // The opened level goes into the profile before the screen is created, so the map finds it
    // when it builds its pieces and decides which characters are lit.
    StartProfile().Set("OpenedLevel", ModelValue(static_cast<std::int32_t>(opened)));
    Node& canvas = Node::CreateRoot(scene, "Canvas");
    canvas.MakeRect();
    canvas.SetSize({1080, 1920});
    Node& screen = canvas.Adopt(templates.Instantiate(scene, "screens/MainScreenController"));
    Frames(2);
    return *screen.Get<MainScreenController>()->map;
  }

  // Both lookups use at(), so a wrong piece or place throws instead of reading past the end.
  static MapCharacterButtonController& Holder(MapController& map, int piece, std::size_t i) {
    return *map.Pieces().at(piece)->characterButtons.at(i).Get();
  }
};

TEST_F(MapCharactersTest, TheCastHasSeventyFiveNamedCharactersWithPortraitsAndCardsInEveryLanguage) {
  auto* config = ConfigAssets::Load<MapCharactersConfig>();
  ASSERT_NE(config, nullptr);
  // Turns the sprite names into the folder and file pairs that the portrait check below relies on.
  config->ResolvePictures();
  // 374 / 5 is 74.8, so the last character stands for the four levels 371 to 374.
  ASSERT_EQ(config->Characters.size(), 75u) << "one for every five of the 374 levels";
  const auto en = ReadLanguage("en");
  std::set<std::string> names;
  for (std::size_t i = 0; i < config->Characters.size(); ++i) {
    const auto& character = config->Characters[i];
    // The stored index has to equal the position in the list, because levels are turned into list
    // positions.
    EXPECT_EQ(character.CharacterIndex, static_cast<int>(i));
    for (const auto* code : {"en", "es", "ar"}) {
      const auto texts = ReadLanguage(code);
      // A character needs two texts in each language: the card text under its key and the name
      // under the key followed by Name.
      for (const auto& key : {character.InfoCardKey, character.InfoCardKey + "Name"}) {
        const auto it = texts.find(key);
        EXPECT_TRUE(it != texts.end() && !it->second.empty()) << code << " lacks " << key;
      }
    }
    // at() throws when the English name is absent, which ends the test here after the check above
    // has reported the key.
    names.insert(en.at(character.InfoCardKey + "Name"));
    EXPECT_TRUE(std::filesystem::exists(character.CharacterSprite.folder / character.CharacterSprite.name))
        << character.CharacterSpriteName;
    // Each figure is built from its own template, so a wrong path or an unset image is reported
    // with the name of the character it belongs to.
    auto figure = templates.Instantiate(scene, character.CharacterPath);
    auto* controller = figure->Get<MapCharacterController>();
    ASSERT_NE(controller, nullptr) << character.CharacterPath;
    EXPECT_TRUE(controller->passive && controller->active) << character.CharacterPath;
  }
  EXPECT_EQ(names.size(), 75u) << "every name is its own";
}

TEST_F(MapCharactersTest, ACharacterIsLitOnceTheLevelAfterItsFifthIsOpen) {
  // Opening level 6 means levels 1 to 5 are passed, which earns character 0. Character 1 stands
  // for levels 6 to 10 and would need level 11 open.
  auto& map = Map(6);
  auto& first = Holder(map, 0, 0);
  ASSERT_TRUE(first.HasCharacter());
  EXPECT_EQ(first.Index(), 0);
  EXPECT_TRUE(first.IsCharacterActive());
  // Both pictures stay on the figure and only their alpha changes, so exactly one of them shows at
  // a time.
  EXPECT_EQ(first.Character()->active->color().a, 1.0f);
  EXPECT_EQ(first.Character()->passive->color().a, 0.0f);
  auto& second = Holder(map, 0, 1);
  EXPECT_FALSE(second.IsCharacterActive());
  EXPECT_EQ(second.Character()->active->color().a, 0.0f);
  EXPECT_EQ(second.Character()->passive->color().a, 1.0f);
}

TEST_F(MapCharactersTest, ACharacterWhoseFifthLevelIsStillAheadIsGrey) {
  // Level 5 is open but not yet passed. This is the highest opened level at which the first
  // character is still grey.
  auto& map = Map(5);
  EXPECT_FALSE(Holder(map, 0, 0).IsCharacterActive());
}

TEST_F(MapCharactersTest, EachPieceHoldsItsOwnCharactersFacingTheRoad) {
  auto& map = Map(1);
  // Level 305 lies shortly before piece 15, so this also shows that a piece close to the focused
  // one gets its characters, not just the piece in focus.
  map.FocusOnLevel(305, 0);
  Frames(1);
  // Piece 15 starts at level 311: characters 62 to 66.
  const auto& piece = *map.Pieces().at(15);
  ASSERT_EQ(piece.characterButtons.size(), 5u);
  // Characters follow from the first level of the piece: (311 - 1) / 5 = 62 for the first place
  // and one more for each place after it.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(piece.characterButtons[i]->Index(), static_cast<int>(62 + i));
  for (const auto& holder : piece.characterButtons) {
    const float facing = holder->Character()->node().localScale().x;
    // A negative x scale mirrors the figure. The check ties its sign to the side of the road, so
    // figures on both sides look towards it.
    EXPECT_EQ(facing < 0, !holder->isLeftButton) << "a figure right of the road is mirrored";
  }
  // The last piece starts at level 361: characters 72 to 74, the last; the places past it stay empty.
  map.FocusOnLevel(374, 0);
  Frames(1);
  const auto& last = *map.Pieces().at(17);
  ASSERT_EQ(last.characterButtons.size(), 5u);
  // Places 0, 1 and 2 take characters 72, 73 and 74. With none left, the remaining places have no
  // character, and their nodes are switched off so nothing can be seen or tapped.
  EXPECT_EQ(last.characterButtons[2]->Index(), 74);
  EXPECT_FALSE(last.characterButtons[3]->HasCharacter());
  EXPECT_FALSE(last.characterButtons[4]->node().activeSelf());
}

TEST_F(MapCharactersTest, OnlyALitCharacterOpensItsCard) {
  auto& map = Map(6);
  std::vector<std::string> tapped;
  map.OnCharacterButtonClick.Add(std::function<void(ui::PictureSource, std::string)>(
      [&](const ui::PictureSource&, const std::string& key) { tapped.push_back(key); }));
  // Raising the signal directly skips hit testing, so what is tested is the handler's own refusal
  // of a grey character and not merely a disabled button.
  Holder(map, 0, 1).button->clicked.Raise();
  EXPECT_TRUE(tapped.empty()) << "a greyed character is not met yet";
  Holder(map, 0, 0).button->clicked.Raise();
  // The listener receives the info card key, which is what the card needs to find its texts, and
  // not the index of the character.
  EXPECT_EQ(tapped, (std::vector<std::string>{"Prodigy01"}));
}

TEST_F(MapCharactersTest, ACharacterEarnedByAWinLightsWhenTheMoveEnds) {
  auto& map = Map(6);
  auto& second = Holder(map, 0, 1);
  ASSERT_FALSE(second.IsCharacterActive());
  MapCharacterInfo earned;
  earned.CharacterIndex = 1;
  // Stands in for the win itself: the level manager announces the character, and the map has to
  // light it by the end of the move that follows.
  LevelManager::OnProdigyUnlocked.Raise(earned);
  bool moved = false;
  // AfterNewLevelOpened is static and outlives this test, while the listener refers to a local
  // variable. It is removed below, before that variable goes out of scope.
  const auto key = MapController::AfterNewLevelOpened.Add(std::function<void(bool)>([&](bool) { moved = true; }));
  // Level 10 is the fifth level of character 1, so passing it is the step that earns the character
  // announced above.
  map.PassLevel(10, false);
  for (int i = 0; i < 40 && !moved; ++i) Frames(1);
  MapController::AfterNewLevelOpened.Remove(key);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(second.IsCharacterActive());
  // Character 2 belongs to levels 11 to 15, so the move must light one figure and no more.
  EXPECT_FALSE(Holder(map, 0, 2).IsCharacterActive());
}

// Opens the card over a small language file of its own, so the expected texts do not change with
// the packaged ones. The texts and the language config are written before localization starts, and
// the language is chosen before the card is created.
class ProdigyCardTest : public testing::DeviceTest {
 protected:
  ProdigyCardTest() {
    WritePackaged("en", "Prodigy07Name = Ivo Pennant\nProdigy07 = Ivo can make a coin vanish.\n");
    WriteLanguageConfig();
    StartLocalization();
    LocalizationManager::SetLanguage("en");
    Frames(1);
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/ProdigyInfoController"));
    card = node.Get<ProdigyInfoController>();
    card->Open();
    Frames(3);
  }

  ProdigyInfoController* card = nullptr;
};

TEST_F(ProdigyCardTest, TheCardShowsTheCharacterAndGreetsANewFriendAsOne) {
  ASSERT_NE(card, nullptr);
  auto* view = card->View();
  const ui::PictureSource portrait{"characters/07-portrait.svg", PackagedContentFolder() / "art"};
  card->SetProdigy(true, portrait, "Prodigy07");
  EXPECT_EQ(view->CharacterImage->picture(), portrait);
  EXPECT_EQ(view->NameText->text(), "Ivo Pennant");
  EXPECT_EQ(view->InfoText->text(), "Ivo can make a coin vanish.");
  EXPECT_TRUE(view->ShortTextPanel->activeSelf());
  EXPECT_FALSE(view->LongTextPanel->activeSelf());
  // The two groups of nodes exclude each other: one holds the title and button text for a first
  // meeting, the other those for later visits.
  for (const auto& node : view->FirstTimeTitleAndButtonText) EXPECT_TRUE(node->activeSelf());
  for (const auto& node : view->RegularTitleAndButtonText) EXPECT_FALSE(node->activeSelf());

  // The same card is filled a second time, so SetProdigy must also switch off what the previous
  // call switched on.
  card->SetProdigy(false, portrait, "Prodigy07");
  for (const auto& node : view->FirstTimeTitleAndButtonText) EXPECT_FALSE(node->activeSelf());
  for (const auto& node : view->RegularTitleAndButtonText) EXPECT_TRUE(node->activeSelf());
  // A key with no text leaves the card empty rather than showing the key.
  card->SetProdigy(false, portrait, "Prodigy99");
  EXPECT_EQ(view->InfoText->text(), "");
}

}  // namespace
}  // namespace tessarel
