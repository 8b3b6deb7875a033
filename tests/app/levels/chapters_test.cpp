/*
 * Tests the bonus chapters: their start levels and list order, their promotion, purchases,
 * pictures and titles. Most tests go through the level manager with an empty chapter config, so
 * the built-in defaults show. Others use a bare SpecialChapterConfig or load the shipped one. The
 * chapter list is cached until the profile changes, which matters to a test that edits the remote
 * config midway.
 */
#include <gtest/gtest.h>

#include "app/levels/level_remote_config.h"
#include "engine/render/pictures.h"
#include "engine/ui/render_system.h"
#include "levels_fixture.h"

namespace tessarel {
namespace {

class ChaptersTest : public testing::LevelsTest {
 protected:
  // The empty chapter config leaves the start levels to their defaults, and the remote config
  // switches bonus chapters on, without which nothing is promoted.
  ChaptersTest() {
    WriteConfig("SpecialChapterConfig", "{}\n");
    WriteConfig("LevelRemoteConfig", "riddleBonusLevelsEnabled: true\n");
  }
  std::vector<BonusCategory> Order() {
    std::vector<BonusCategory> order;
    // This reads the cached list, so a changed start level shows here only after a profile update.
    for (const auto& info : Manager().CategoryInfos()) order.push_back(info.category);
    return order;
  }
  int Promotions() const { return promotions_; }

  // Declared before the token, so the counter exists before the subscription below is made and
  // outlives it.
  int promotions_ = 0;
  std::shared_ptr<char> life_ = [this] {
    auto token = std::make_shared<char>();
    // The event is static and outlives the fixture. The subscription is tied to the token through
    // a weak pointer, and the lambda returns the token so that the member keeps it alive for the
    // length of the test.
    LevelManager::OnSpecialLevelUnlocked.Add(std::weak_ptr<const void>(token), [this] { ++promotions_; });
    return token;
  }();
};

using B = BonusCategory;

TEST_F(ChaptersTest, ChaptersWithoutAStartLevelTakeTheGreatestAndListFromItDown) {
  SpecialChapterConfig& config = *Manager().GetSpecialChapterConfig();
  EXPECT_EQ(config.StartLevelOf(B::Movie), 80);
  EXPECT_EQ(config.StartLevelOf(B::BlackFriday), 60);
  EXPECT_EQ(config.StartLevelOf(B::Emoji), 8);
  EXPECT_EQ(config.StartLevelOf(B::Christmas), 0) << "the Christmas chapters are not listed";
  // The list runs from the latest start level down, which puts Movie (80) before BlackFriday (60)
  // and Emoji (8) last.
  EXPECT_EQ(Order(), (std::vector<B>{B::FillInTheBlanks, B::Logo2, B::Movie3, B::Movie2, B::Band, B::City, B::Logo,
                                     B::Movie, B::SpotOdd, B::BlackFriday, B::Emoji}));
  // Chapters of a series carry their part number, such as 3 for Movie3, and a chapter that stands
  // alone carries 0. A map is used because the order has been checked above.
  std::map<B, int> parts;
  for (const auto& info : Manager().CategoryInfos()) parts[info.category] = info.partIndexInMainCategory;
  EXPECT_EQ(parts, (std::map<B, int>{{B::FillInTheBlanks, 0},
                                     {B::Logo2, 2},
                                     {B::Movie3, 3},
                                     {B::Movie2, 2},
                                     {B::Band, 0},
                                     {B::City, 0},
                                     {B::Logo, 1},
                                     {B::Movie, 1},
                                     {B::SpotOdd, 0},
                                     {B::BlackFriday, 0},
                                     {B::Emoji, 0}}));
}

TEST_F(ChaptersTest, AStartLevelOverrideMovesAChapterAndTheCacheFollowsTheProfile) {
  // The override lifts Emoji from 8 to 100, past the other chapters. It belongs to this call: the
  // cached list read below still starts with FillInTheBlanks.
  const auto order = Manager().GetBonusCategoriesInOrder({{B::Emoji, 100}});
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front().category, B::Emoji) << "not reached yet, so the later start level counts";
  EXPECT_TRUE(order.front().isUnique);

  (void)Manager().CategoryInfos();
  // The list was read just before this change, so the cache holds the old order and the new start
  // level stays unseen until the profile event.
  LevelRemoteConfig::Instance()->emojiStartLevel = 500;
  EXPECT_EQ(Order().front(), B::FillInTheBlanks) << "cached until the profile changes";
  ProfileManager::OnUserUpdate().Raise(nullptr);
  EXPECT_EQ(Order().front(), B::Emoji);
}

TEST_F(ChaptersTest, ReachingAStartLevelPromotesTheFirstChapterInListOrder) {
  Manager().CheckBonusAtLevel(80);
  EXPECT_EQ(Manager().PromotedChapter(), "Movie");
  EXPECT_TRUE(Manager().IsChapterPromotedFirstTime());
  EXPECT_EQ(Promotions(), 1);

  Manager().CheckBonusAtLevel(8);
  // Level 8 is the Emoji start level, but the emoji switch is off, so the count stays at 1. Once
  // the switch is on, the same call promotes Emoji and the count becomes 2.
  EXPECT_EQ(Promotions(), 1) << "emoji chapters are off";
  LevelRemoteConfig::Instance()->emojiLevelsEnabled = true;
  Manager().CheckBonusAtLevel(8);
  EXPECT_EQ(Manager().PromotedChapter(), "Emoji");

  LevelRemoteConfig::Instance()->riddleBonusLevelsEnabled = false;
  // Level 60 is where BlackFriday starts, so only the switch turned off above keeps the count at
  // 2.
  Manager().CheckBonusAtLevel(60);
  EXPECT_EQ(Promotions(), 2) << "bonus chapters off promote nothing";
}

TEST_F(ChaptersTest, ChaptersBoughtOpenAreRemembered) {
  EXPECT_FALSE(Manager().IsBonusCategoryUnlockedWithRwOrPay(B::Logo2));
  Manager().SetBonusCategoryUnlockedWithRwOrPay(B::Logo2);
  EXPECT_TRUE(Manager().IsBonusCategoryUnlockedWithRwOrPay(B::Logo2));
  // The preference key ends in the chapter's own name, so opening Logo2 leaves Logo closed.
  EXPECT_EQ(preferences->GetInt("PlayerPrefsRewardedUnlockLogo2", 0), 1);
  EXPECT_FALSE(Manager().IsBonusCategoryUnlockedWithRwOrPay(B::Logo));
}

TEST_F(ChaptersTest, ShoppingPicturesCycleAndAnEmptyListGivesNone) {
  SpecialChapterConfig config;
  int next = -1;
  EXPECT_FALSE(config.GetGenericLevelSprite(B::SpotOdd, 5, next)) << "no pictures: nothing, and no division by zero";
  // With no pictures the index is handed back as it came in, 5, in place of the -1 that `next`
  // held.
  EXPECT_EQ(next, 5);
  config.blackFridayLevelSprites = {"emoji:a", "emoji:b", "emoji:c"};
  // Index 5 wraps to 5 % 3 = 2, the third picture, and the following index wraps round to 0.
  const auto picture = config.GetGenericLevelSprite(B::SpotOdd, 5, next);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->name, "emoji:c");
  EXPECT_EQ(next, 0);
  // A chapter without a generic picture list also hands its index back, and logs the reason.
  EXPECT_FALSE(config.GetGenericLevelSprite(B::Movie, 1, next));
  EXPECT_EQ(next, 1);
  EXPECT_EQ(LinesWith("No generic image is defined for selected category Movie").size(), 1u);
}

TEST_F(ChaptersTest, TitlesAndRibbonsFollowTheChapter) {
  struct Case {
    B chapter;
    const char* key;
    const char* fallback;
    bool own;
  };
  // Parts of a series share one title, so Movie3 uses the movie texts. None still fills in the
  // general title, and the false result tells the caller that it is not the chapter's own.
  for (const Case& c : {Case{B::Movie3, "MovieTrivia", "Movie Trivia", true},
                        Case{B::BlackFriday, "BlackFridayTrivia", "Shopping Frenzy Trivia", true},
                        Case{B::Christmas2, "ChristmasTrivia", "Christmas Trivia", true},
                        Case{B::FillInTheBlanks, "FillInTheBlankTrivia", "Fill In The Blank Trivia", true},
                        Case{B::None, "Trivia", "Trivia", false}}) {
    std::string key, fallback;
    EXPECT_EQ(SpecialChapterConfig::TryGetTitleTexts(c.chapter, key, fallback), c.own);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(fallback, c.fallback);
  }
  SpecialChapterConfig config;
  // Ribbons are looked up by colour name. Only blue and red are given here, so a chapter that
  // wants green gets an empty result.
  config.introRibbons = {{"Blue", "emoji:blue-circle"}, {"Red", "emoji:red-circle"}};
  EXPECT_EQ(config.GetSpecialChapterTitleRibbon(B::Movie)->name, "emoji:red-circle");
  EXPECT_EQ(config.GetSpecialChapterTitleRibbon(B::Emoji)->name, "emoji:blue-circle");
  EXPECT_FALSE(config.GetSpecialChapterTitleRibbon(B::Logo)) << "green has no picture";
}

TEST_F(ChaptersTest, TheShippedChapterPicturesAllExist) {
  // The folder must change before the load below, or the load would read the empty config that the
  // fixture wrote.
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  SpecialChapterConfig* config = XwUtility::LoadConfig<SpecialChapterConfig>();
  ASSERT_TRUE(config);
  config->Validate();
  Pictures& pictures = scene.System<ui::RenderSystem>().pictures();
  std::vector<ui::PictureSource> all;
  for (const B chapter : SpecialChapterConfig::AllBonusCategories()) {
    // Both variants of the chapter picture are collected, since either may be shown.
    all.push_back(config->GetSpecialChapterTriviaSprite(chapter, true));
    all.push_back(config->GetSpecialChapterTriviaSprite(chapter, false));
    // A missing ribbon is allowed and skipped; one that is named must resolve like the rest.
    if (auto ribbon = config->GetSpecialChapterTitleRibbon(chapter)) all.push_back(*ribbon);
  }
  for (const auto& name : config->blackFridayLevelSprites) all.push_back(SpecialChapterConfig::Picture(name));
  for (const auto* name :
       {&config->OstrelsJourneyActiveMapButtonSprite, &config->MirobelsJourneyPassiveMapButtonSprite})
    all.push_back(SpecialChapterConfig::Picture(*name));
  for (const auto& picture : all) {
    EXPECT_FALSE(picture.Empty());
    EXPECT_TRUE(pictures.Resolve(picture.name, picture.folder).Found()) << picture.name;
  }
  // Errors logged while loading or validating the config fail the test too, even if the pictures
  // resolve.
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

}  // namespace
}  // namespace tessarel
