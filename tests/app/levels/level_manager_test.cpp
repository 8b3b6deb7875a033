/*
 * Follows levels through the level manager from PlayLevel to a win, failure, skip or return to the
 * map. The remote config sends level numbers to questions chosen for their behaviour, and the
 * steps or failures of a level are then raised by hand. Results are read from the completed list,
 * the pool, the profile and the log. LevelProgressTest adds a profile for what a win opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/gui/ui_manager.h"
#include "app/levels/level_remote_config.h"
#include "engine/storage/temp_folder.h"
#include "levels_fixture.h"

namespace tessarel {
namespace {

class LevelManagerTest : public testing::LevelsTest {
 protected:
  LevelManagerTest() {
    // Levels 1, 3 and 5 have templates that build. Level 2 asks for a missing question and falls
    // back to its default 505, level 4 ends at Demo, and level 6 names a template that never
    // builds.
    WriteConfig("LevelRemoteConfig",
                "Level1: 77\nLevel2: 999\nLevel3: 78\nLevel4: 0\nLevel5: 77\nLevel6: 6000\n"
                "Defaults: {2: 505}\n");
    WriteConfig("MapCharactersConfig", "Characters: [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]\n");
  }
  void Solve(BaseCellManager& level) {
    // The steps alone do not finish the level at once; the two frames let the win go through.
    for (int i = 0; i < level.questionStepSize; ++i) level.NextStep();
    Frames(2);
  }
  void BackToMap() {
    // Raising the main state is what tells the level manager that the player left the level.
    UIManager::OnHeadGuiStateChange.Raise(HeadGuiState::Main);
    Frames(1);
  }
};

TEST_F(LevelManagerTest, LevelKeysAndCharactersByNumber) {
  EXPECT_EQ(LevelManager::GetLevelKey(12), "12");
  EXPECT_EQ(LevelManager::GetLevelKey(4, BonusCategory::Logo2), "Logo2_4");
  EXPECT_EQ(Manager().MaxCharacterCount(), 10);
  struct Case {
    int level, index;
  };
  // A character covers five levels, so the index is (level - 1) / 5: level 5 gives 0, level 6
  // gives 1 and level 200 gives 39. The index itself has no upper limit.
  for (const Case& c : {Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{50, 9}, Case{51, 10}, Case{200, 39}}) {
    EXPECT_EQ(LevelManager::GetCharacterIndex(c.level), c.index) << c.level;
    // With ten characters the last index is 9, so from level 51 on the lookup by level keeps
    // giving the last one.
    const int clamped = std::min(c.index, 9);
    EXPECT_EQ(Manager().GetCharacterByLevel(c.level), Manager().GetCharacterByIndex(clamped)) << c.level;
  }
}

TEST_F(LevelManagerTest, ALevelWinsOnceItsStepsAreCountedAndAFailureStartsTheCountAgain) {
  Node* instance = Play(1);
  ASSERT_TRUE(instance);
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(Manager().CurrentQuestionId(), 77);
  BaseCellManager& level = *LevelOf(instance);
  level.NextStep();
  level.NextStep();
  level.Failure();
  // Two steps had been counted. The two that follow make four in all, yet the level is not won
  // until a third comes after the failure.
  EXPECT_EQ(level.stepSize(), 0);
  EXPECT_EQ(LinesWith("Could not set the state to Fail").size(), 1u) << "the failure reached the level manager";
  level.NextStep();
  level.NextStep();
  Frames(2);
  EXPECT_TRUE(Completed().empty());
  EXPECT_TRUE(Manager().IsGamePlayActive());
  level.NextStep();
  EXPECT_TRUE(level.IsCountFull());
  Frames(2);
  EXPECT_EQ(Completed(), std::vector<int>{1});
  EXPECT_FALSE(Manager().IsGamePlayActive());
}

TEST_F(LevelManagerTest, AWinIsFinalizedOnceAndALateFailureIsIgnored) {
  BaseCellManager& level = *LevelOf(Play(1));
  // This log line is the sign that a failure got as far as the level manager, so the count is
  // taken first and must not grow.
  const auto failLines = LinesWith("Could not set the state to Fail").size();
  Manager().WinLevel(0.5f);
  Manager().WinLevel(0.5f);
  Frames(1);
  // The win is still waiting out its delay here, and it already shuts out a failure.
  level.Failure();
  EXPECT_EQ(LinesWith("Could not set the state to Fail").size(), failLines) << "the win was on its way";
  Frames(8);
  EXPECT_EQ(Completed(), std::vector<int>{1});
  // A failure may arrive from the manager, from the level or after a delay, and after the end none
  // of the three may have an effect.
  Manager().FailLevel();
  level.Failure();
  Manager().DelayedFailLevel(0.1f);
  Frames(5);
  EXPECT_EQ(LinesWith("Could not set the state to Fail").size(), failLines) << "the level had ended";
  Solve(level);
  EXPECT_EQ(Completed(), std::vector<int>{1});
}

TEST_F(LevelManagerTest, AMissingTemplateFallsBackAndPlaysAsItsFallbackQuestion) {
  Play(2);
  EXPECT_EQ(Manager().CurrentQuestionId(), 505) << "the level's default question";
  BackToMap();
  // Level 4 is set to question 0, which has no texts of its own, so the general hint is returned
  // and the gap is logged.
  Play(4);
  EXPECT_EQ(Manager().CurrentQuestionId(), 0) << "the Demo level plays as question 0";
  EXPECT_EQ(Manager().GetHint(false), "Hint");
  EXPECT_EQ(LinesWith("Hint0 has no hint!").size(), 1u);
  // Passes if there is a text or a logged gap; it fails only when the text is empty and nothing
  // was said about it.
  EXPECT_FALSE(Manager().GetCongratulation().empty() && LinesWith("Congratulate0 has no congratulation!").empty());
}

TEST_F(LevelManagerTest, TheNextMapLevelIsReadAheadAsItsQuestionsTemplate) {
  const testing::TempFolder content;
  const auto write = [&](const std::string& label) {
    std::filesystem::create_directories(content.path() / "levels/77");
    std::ofstream(content.path() / "levels/77/level.yaml") << "name: " << label << "\n";
  };
  TemplateLibrary ahead(content.path());
  AssetStore aheadStore(scene, ahead);
  AssetStore::SetInstance(&aheadStore);
  write("First");
  // Level 1 maps to question 77, so this reads levels/77. The file is then overwritten, and an
  // instance named "First" proves that the earlier reading was kept.
  Manager().ReadAheadMapLevel(1);
  write("Second");
  EXPECT_EQ(ahead.Instantiate(scene, "levels/77/level")->name(), "First") << "read when the map moved on to it";
  // The store above is a local, so the global pointer must go back to the fixture's store before
  // the test ends.
  AssetStore::SetInstance(&store);
}

TEST_F(LevelManagerTest, TheHintKindComesFromTheLevel) {
  Play(3);
  EXPECT_EQ(Manager().CurrentHintType(), HintType::Puzzle);
  EXPECT_EQ(Manager().GetHint(true), "Hint");
  EXPECT_TRUE(LinesWith("has no hint!").empty()) << "a level with its own hint needs no text";
}

TEST_F(LevelManagerTest, ResultsOfALevelThatWasLeftAreDropped) {
  // A Ref turns empty when its object goes, so the check below can tell whether the level outlived
  // the return to the map.
  Ref<BaseCellManager> level = LevelOf(Play(1));
  ASSERT_TRUE(level);
  BackToMap();
  EXPECT_TRUE(Manager().CurrentLevelKey().empty());
  if (level) {
    level->Failure();
    for (int i = 0; i < 3; ++i) level->NextStep();
  }
  Frames(2);
  EXPECT_TRUE(Completed().empty());
  EXPECT_TRUE(LinesWith("Could not set the state to Fail").empty());
}

TEST_F(LevelManagerTest, TheWaitForALevelEndsWithTheReturnToTheMap) {
  Manager().PlayLevel(1);
  // No frame has run since PlayLevel, so the level is still loading and this call starts a wait.
  Manager().ActivateLevelWhenReady();
  EXPECT_TRUE(Manager().IsWaitingForLevel());
  BackToMap();
  EXPECT_FALSE(Manager().IsWaitingForLevel());
  Frames(4);
  EXPECT_TRUE(LinesWith("Cannot activate level").empty());
  EXPECT_EQ(Manager().levelPool().InstanceOf("1"), nullptr) << "the level was removed, not activated";
}

TEST_F(LevelManagerTest, ALevelThatNeverLoadsReturnsToTheMap) {
  Manager().PlayLevel(6);
  Manager().ActivateLevelWhenReady();
  // Enough frames for the pool to use up its tries on the template that never builds.
  Frames(60);
  EXPECT_EQ(LinesWith("Cannot activate level 6, returning to map").size(), 1u);
  EXPECT_FALSE(Manager().IsWaitingForLevel());
}

class LevelProgressTest : public LevelManagerTest {
 protected:
  LevelProgressTest() {
    StartProfile();
    Manager();
    Frames(1);
    characters = 0;
    // The listeners are added after the first frame, so anything raised while the manager starts
    // is not counted.
    LevelManager::OnProdigyUnlocked.Add(std::weak_ptr<const void>(life),
                                        [this](const MapCharacterInfo&) { ++characters; });
    LevelManager::OnAllLevelsCompleted.Add(std::weak_ptr<const void>(life), [this] { ++allDone; });
  }
  void OpenUpTo(int level) {
    // The value is stored as a 32-bit integer, the type that the tests read back.
    ProfileManager::Instance()->Set("OpenedLevel", static_cast<std::int32_t>(level));
    Frames(1);
  }
  std::shared_ptr<char> life = std::make_shared<char>();
  int characters = 0, allDone = 0;
};

TEST_F(LevelProgressTest, WinningTheHighestLevelOpensTheNextAndAFifthLevelGivesACharacter) {
  OpenUpTo(4);
  Manager().OpenLevelStartPanel(4);
  Manager().PlayLevel(4);
  Frames(3);
  Manager().ActivateLevelWhenReady();
  Frames(1);
  // Level 4 is the highest open level, so winning it moves OpenedLevel from 4 to 5. It is not a
  // fifth level, so no character comes with it.
  Solve(*LevelOf(Manager().levelPool().InstanceOf("4")));
  EXPECT_EQ(Completed(), std::vector<int>{4});
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("OpenedLevel"), 5);
  EXPECT_EQ(Manager().LastOpenedLevelNo(), 5);
  EXPECT_EQ(characters, 0);
  BackToMap();

  // Level 5 completes the first group of five, and the next character is the one at index 1, which
  // level 6 belongs to.
  Solve(*LevelOf(Play(5)));
  EXPECT_EQ(characters, 1);
  EXPECT_EQ(Manager().NextProdigy(), Manager().GetCharacterByIndex(1));
  BackToMap();

  Solve(*LevelOf(Play(1)));
  EXPECT_EQ(Completed(), (std::vector<int>{4, 5, 1})) << "a replay raises its own number";
  // The 6 comes from the win on level 5; replaying level 1 leaves it alone.
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("OpenedLevel"), 6) << "and opens nothing";
}

TEST_F(LevelProgressTest, ASkipRecordsTheLevelAndOpensTheNext) {
  OpenUpTo(3);
  Play(3);
  // A skip counts as completing the level and also adds its number to SkippedLevels.
  Manager().SkipLevel();
  Frames(1);
  EXPECT_EQ(Completed(), std::vector<int>{3});
  EXPECT_EQ(ProfileManager::Instance()->Get<std::int32_t>("OpenedLevel"), 4);
  const auto skipped = ProfileManager::Instance()->Get<LevelList>("SkippedLevels");
  ASSERT_TRUE(skipped);
  ASSERT_EQ(skipped->size(), 1u);
  EXPECT_EQ(skipped->front().LN, 3);
  Manager().SkipLevel();
  EXPECT_EQ(Completed().size(), 1u) << "a level is skipped once";
}

TEST_F(LevelProgressTest, TheLastMapLevelRaisesOnlyAllLevelsCompleted) {
  OpenUpTo(374);
  Solve(*LevelOf(Play(374)));
  // After the last level there is none to open, so the usual completion event stays silent and
  // only this one is raised.
  EXPECT_EQ(allDone, 1);
  EXPECT_TRUE(Completed().empty());
}

}  // namespace
}  // namespace tessarel
