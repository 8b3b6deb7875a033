// The bonus chapters' screens from their shipped templates: the chapter list's entrances (hidden, numbered, locked,
// open, paid), the intro's entry rule, the continue offer, and the question view of chapter levels with its keys,
// its formatted question and its rotating pictures; and the story intro's title.
#include <gtest/gtest.h>

#include "../app/levels/levels_fixture.h"
#include "app/levels/level_remote_config.h"
#include "app/widgets/choice_controls.h"
#include "core/runtime/app_storage.h"
#include "device/localization/localization_manager.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_list.h"
#include "fixtures_folder.h"
#include "meta/screens/bonus_screens.h"
#include "meta/screens/special_level.h"

namespace tessarel {
namespace {

using B = BonusCategory;

class BonusScreensTest : public testing::LevelsTest {
 protected:
  BonusScreensTest() {
    // The order of the three shopping pictures matters: the look-alike test at the end expects
    // them in turn.
    WriteConfig("SpecialChapterConfig",
                "introActiveSprites: {Movie: \"emoji:clapper-board\"}\n"
                "blackFridayLevelSprites: [\"emoji:shopping-bags\", \"emoji:shopping-cart\", \"emoji:money-bag\"]\n");
  }

  /// A ready profile at `opened` with `coins`, and the level manager over it.
  void Player(int opened, int coins = 250) {
    ProfileManager& profile = StartProfile();
    profile.Set("OpenedLevel", ModelValue(static_cast<std::int32_t>(opened)));
    // A started profile already holds some coins, so only the difference is added or taken: with
    // 30 owned and 100 asked for, 70 are added.
    const int owned = profile.Get<std::int32_t>("Coin");
    if (coins > owned) profile.AddCoin(coins - owned);
    if (coins < owned) profile.TryConsumeCoin(owned - coins);
    Frames(2);
    // Called for its effect, after the profile has its level and coins; the result is not needed
    // here.
    Manager();
  }

  // The yaml is added as further top-level keys. Tests call this before Player, so the rules are
  // in place when the level manager comes up.
  void Rule(const std::string& yaml) { WriteConfig("LevelRemoteConfig", "riddleBonusLevelsEnabled: true\n" + yaml); }

  template <class T>
  T& Screen(const std::string& name) {
    // The scene owns the new Canvas and the screen under it, so the returned reference is good for
    // as long as that node lives.
    Node& node = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/" + name));
    auto* controller = node.Get<T>();
    controller->Open();
    Frames(3);
    return *controller;
  }

  ChapterEntranceController& Entrance(BonusMainController& list, B category) {
    for (const auto& entrance : list.View()->ChapterEntrances) {
      if (entrance->Category() == category) return *entrance.Get();
    }
    // A missing chapter ends the test with an exception, so callers can use the returned reference
    // without a check.
    throw std::logic_error("no entrance");
  }

  /// A question level of tests/fixtures/bonus, built from its template as the level pool builds it.
  template <class T = SpecialLevelController>
  T& Question(const std::string& id) {
    const std::string path = tessarel::testing::FixturesFolder() + "/bonus/levels/" + id + "/level.yaml";
    const Data body = LoadYamlFile(path, "level.yaml");
    Node& node = levelRoot.Adopt(templates.Instantiate(scene, body, std::filesystem::path(path).parent_path()));
    // Unlike Screen, nothing is opened by hand here: one frame is all the level gets before its
    // texts and pictures are read.
    Frames(1);
    return *node.Get<T>();
  }
};

TEST_F(BonusScreensTest, TheListHidesTheEmojiChapterAndNumbersTheRestFromTheBottom) {
  Rule("movieStartLevel: 40\nemojiLevelsEnabled: false\n");
  Player(45);
  auto& list = Screen<BonusMainController>("BonusMainController");
  auto& emoji = Entrance(list, B::Emoji);
  EXPECT_FALSE(emoji.IsEnabled());
  EXPECT_FALSE(emoji.node().activeSelf());
  // The last entrance shown is the first chapter; the ten shown count up from it.
  std::vector<int> numbers;
  for (const auto& entrance : list.View()->ChapterEntrances)
    if (entrance->node().activeSelf()) numbers.push_back(entrance->ChapterNoInDisplay);
  // Hidden entrances are skipped before counting. Emoji is the last of the list, so had it been
  // counted, the chapter above it would be 2 instead of 1.
  EXPECT_EQ(numbers, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(list.View()->ChapterEntrances.back()->Category(), B::Emoji);
}

TEST_F(BonusScreensTest, AChapterOpensAtItsStartLevelWithNoProgressYet) {
  Rule("movieStartLevel: 45\nblackFridayStartLevel: 60\n");
  Player(45);
  auto& list = Screen<BonusMainController>("BonusMainController");
  auto& movie = Entrance(list, B::Movie);
  // The start level itself counts as reached: 45 opened against a start of 45. At 60 the other
  // chapter stays shut and shows that number on its lock.
  EXPECT_TRUE(movie.IsUnlocked());
  EXPECT_EQ(movie.progressText->text(), "0/10");
  EXPECT_EQ(movie.titleText->text(), "Movie Trivia 1");
  auto& shopping = Entrance(list, B::BlackFriday);
  EXPECT_FALSE(shopping.IsUnlocked());
  EXPECT_EQ(shopping.lockText->text(), "60");
  EXPECT_FALSE(shopping.entranceButton->interactable());
}

TEST_F(BonusScreensTest, ChapterTitlesAreInThePlayersLanguageFromTheStart) {
  // The list cannot change language while it is open, so a title left in English until a change would stay so.
  WritePackaged("en", "MovieTrivia = Movie Trivia\n");
  WritePackaged("es", "MovieTrivia = Preguntas de cine\n");
  WriteLanguageConfig();
  StartLocalization();
  LocalizationManager::SetLanguage("es");
  Rule("movieStartLevel: 45\n");
  Player(45);
  auto& list = Screen<BonusMainController>("BonusMainController");
  // The translated text carries no number; the list adds the 1 itself, as it does in English.
  EXPECT_EQ(Entrance(list, B::Movie).titleText->text(), "Preguntas de cine 1");
}

TEST_F(BonusScreensTest, AVideoRuleLocksTheFirstEntryAndProgressWaivesIt) {
  // Entrance rule 2 asks for a video alone; rule 1, used in the tests below, also offers to pay
  // with coins.
  Rule("movieStartLevel: 40\nlogoStartLevel: 40\nspecLevelEntrance: 2\n");
  Player(45);
  // Both chapters start at level 40, so the saved progress is the one thing that sets Logo apart
  // from Movie. It is saved before the list opens and reads it.
  ProfileManager::Instance()->SaveBonusProgress(B::Logo, 3);
  auto& list = Screen<BonusMainController>("BonusMainController");
  auto& movie = Entrance(list, B::Movie);
  EXPECT_TRUE(movie.rewardedLock->activeSelf());
  EXPECT_FALSE(movie.rewardedAndPayWallLock->activeSelf());
  bool entered = false;
  // The entrance raises OnClick when it lets the player in, so a silent listener means the tap was
  // held back.
  movie.OnClick.Add(std::function<void(B)>([&](B) { entered = true; }));
  movie.entranceButton->clicked.Raise();
  EXPECT_FALSE(entered) << "the first entry is paid for with a video";
  auto& logo = Entrance(list, B::Logo);
  EXPECT_EQ(logo.CurrentEntryType(), BonusEntryType::DEFAULT) << "a chapter already begun enters freely";
  EXPECT_FALSE(logo.rewardedLock->activeSelf());
}

TEST_F(BonusScreensTest, NotEnoughCoinsLeaveThePayButtonDead) {
  Rule("movieStartLevel: 40\nspecLevelEntrance: 1\n");
  // One coin short of the fee of 100, which the rule above leaves at its default.
  Player(45, 99);
  auto& movie = Entrance(Screen<BonusMainController>("BonusMainController"), B::Movie);
  EXPECT_TRUE(movie.rewardedAndPayWallLock->activeSelf());
  EXPECT_FALSE(movie.paywallClaimButton->interactable());
  // The click is raised although the button is dead: the coins must stay even then.
  movie.paywallClaimButton->clicked.Raise();
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("Coin"), 99);
}

TEST_F(BonusScreensTest, PayingTheFeeOpensTheChapterForGood) {
  Rule("movieStartLevel: 40\nspecLevelEntrance: 1\n");
  // Exactly the fee, so the purse ends at 0: having just enough is enough.
  Player(45, 100);
  auto& movie = Entrance(Screen<BonusMainController>("BonusMainController"), B::Movie);
  movie.paywallClaimButton->clicked.Raise();
  Frames(2);
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("Coin"), 0);
  // The payment is remembered by the level manager and not just by this entrance, and the paid tap
  // also makes Movie the current chapter.
  EXPECT_TRUE(Manager().IsBonusCategoryUnlockedWithRwOrPay(B::Movie));
  EXPECT_EQ(Manager().CurrentBonusCategory(), B::Movie);
}

TEST_F(BonusScreensTest, ADragStopsTheGlideToANewChapter) {
  Rule("movieStartLevel: 20\nlogoStartLevel: 40\n");
  Player(45);
  // Reaching level 40, where Logo starts, promotes that chapter, and the list glides to a promoted
  // chapter when it opens.
  Manager().CheckBonusAtLevel(40);
  ASSERT_EQ(Manager().PromotedChapter(), "Logo");
  auto& list = Screen<BonusMainController>("BonusMainController");
  auto* view = list.View();
  const float target = view->TargetOf(Entrance(list, B::Logo));
  Frames(2, 0.1);
  const float during = view->ContentPosition();
  // If the glide had already ended, the drag below would prove nothing. Two frames of 0.1 s leave
  // it on its way.
  EXPECT_NE(during, target) << "still gliding";
  // Moving the content by hand, here 100 back from where the glide has come, stands for the
  // player's drag.
  view->scrollRect->SetContentPosition({0, during - 100});
  // A full second more, in which a glide that had not been stopped would move on towards its
  // target.
  Frames(10, 0.1);
  EXPECT_NE(view->ContentPosition(), target) << "the drag left it where the player put it";
}

TEST_F(BonusScreensTest, TheIntroFallsBackToTheFirstChapterOnABadName) {
  Rule("specLevelEntrance: 1\n");
  Player(45);
  // No chapter has this name, so the intro has to choose one itself and still apply the entrance
  // rule to it.
  Manager().SetPromotedChapter("Mystery");
  auto& intro = Screen<BonusIntroController>("BonusIntroController");
  EXPECT_EQ(intro.Category(), B::Movie);
  EXPECT_TRUE(intro.View()->RwEntryIntro->activeSelf());
  EXPECT_FALSE(intro.View()->DefaultIntro->activeSelf());
  EXPECT_EQ(intro.View()->EntryFeeText->text(), "100");
}

TEST_F(BonusScreensTest, TheContinueOfferWaitsBeforeItsNoThanks) {
  Rule("");
  Player(45);
  auto& offer = Screen<BonusFetchProgressController>("BonusFetchProgressController");
  offer.Initialize(B::Movie, 5);
  EXPECT_EQ(offer.LevelNo(), 5);
  auto* noThanks = offer.View()->NoThanksView.Get();
  EXPECT_FALSE(noThanks->activeSelf());
  // 20 frames of 0.1 s are 2 s, still too early; the 12 below bring it to 3.2 s, just past the 3 s
  // wait.
  Frames(20, 0.1);
  EXPECT_FALSE(noThanks->activeSelf());
  Frames(12, 0.1);
  EXPECT_TRUE(noThanks->activeSelf()) << "after 3 s";
}

TEST_F(BonusScreensTest, QuestionKeysFollowTheLevelsNameAndChapter) {
  struct Case {
    B category;
    const char* question;
  };
  // Second parts share the key of their chapter, as Movie2 shows. Chapters without a common
  // question fall back to the level's own prefix, which is Question and the node's name: N gives
  // QuestionN.
  for (const Case c :
       {Case{B::Movie2, "QuestionBonusMovie"}, Case{B::Logo2, "QuestionBonusLogo"}, Case{B::City, "QuestionBonusCity"},
        Case{B::SpotOdd, "QuestionBonusSpotOdd"}, Case{B::BlackFriday, "QuestionN"},
        Case{B::FillInTheBlanks, "QuestionN"}, Case{B::Christmas3, "QuestionN"}}) {
    Node& node = scene.CreateRoot("N");
    auto& level = node.Add<SpecialLevelController>();
    level.Category = c.category;
    // The component is added by hand and not from a template, so the keys are derived by calling
    // this directly. The category must be set first, as the question key depends on it.
    level.OnValidate();
    EXPECT_EQ(level.questionKeyPrefix, "QuestionN");
    EXPECT_EQ(level.question, c.question) << EnumName(c.category);
  }
}

TEST_F(BonusScreensTest, AQuestionShowsItsTextsAndAnswersOnlyOneRight) {
  // Just two of the four answers get a text, so the third can show what a missing one looks like.
  WritePackaged("en",
                "QuestionBonusMovie = Which tale?\nQuestionMovie1P1 = Cinderella\nQuestionMovie1P2 = Snow White\n");
  WriteLanguageConfig();
  StartLocalization();
  LocalizationManager::SetLanguage("en");
  Player(45);
  auto& level = Question("930");
  auto* view = level.View();
  EXPECT_EQ(view->QuestionText->text(), "Which tale?");
  // The answers are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(view->Answers.size(), 4u);
  EXPECT_EQ(view->Answers[0]->Text->text(), "Cinderella");
  EXPECT_EQ(view->Answers[1]->Text->text(), "Snow White");
  EXPECT_EQ(view->Answers[2]->Text->text(), "") << "a missing answer shows nothing";
  int right = 0;
  for (const auto& answer : view->Answers) right += answer->IsCorrect ? 1 : 0;
  EXPECT_EQ(right, 1);
}

TEST_F(BonusScreensTest, AFillInQuestionPutsItsWordInTheSentence) {
  WritePackaged(
      "en", "QuestionBonusFillInTheBlankBrand = {0} is a brand of ...\nQuestionFillInTheBlanks1P0 = Sparkle Fizz\n");
  WriteLanguageConfig();
  StartLocalization();
  LocalizationManager::SetLanguage("en");
  Player(45);
  // The sentence comes from the key shared by its kind and the word from the level's own key
  // ending in P0; the word replaces {0}. Level 1922 has no such word in the texts written above.
  auto& level = Question<SpecialLevelWithFormattedQuestionController>("1921");
  EXPECT_EQ(level.genericQuestionKey, "QuestionBonusFillInTheBlankBrand");
  EXPECT_EQ(level.View()->QuestionText->text(), "Sparkle Fizz is a brand of ...");
  // Without its word the sentence is not shown half empty.
  auto& other = Question<SpecialLevelWithFormattedQuestionController>("1922");
  EXPECT_EQ(other.View()->QuestionText->text(), "");
}

TEST_F(BonusScreensTest, LookAlikeLevelsTakeTheNextPictureOfTheirChapter) {
  Player(45);
  // The places in the picture lists are static and outlive a test, so without this the first
  // picture would depend on which tests ran before.
  SpecialLevelGenericImageController::ResetIndexes();
  auto pictureOf = [&](const std::string& id) {
    return Question(id).node().Get<SpecialLevelGenericImageController>()->levelImage->pictureName();
  };
  EXPECT_EQ(pictureOf("1911"), "emoji:shopping-bags");
  EXPECT_EQ(pictureOf("1912"), "emoji:shopping-cart");
  // A place shared by the chapters would have moved on to the third picture, emoji:money-bag.
  EXPECT_EQ(pictureOf("1901"), "emoji:shopping-bags") << "each chapter keeps its own place";
}

TEST_F(BonusScreensTest, TheStoryIntroNamesTheEpisode) {
  // The story's levels are numbered from 501, so the episode is the level less 500: 512 gives 12.
  EXPECT_EQ(OstrelsJourneyIntroController::Title(512), "OSTREL'S JOURNEY\nEPISODE 12");
  EXPECT_EQ(OstrelsJourneyIntroController::Title(501), "OSTREL'S JOURNEY\nEPISODE 1");
}

}  // namespace
}  // namespace tessarel
