/*
 * Drives the level timer, the level events and the loading of template and scene levels through
 * the static functions of LevelUtility. The fixture puts its own clock and template library in
 * place, so time moves only when a test calls Advance and templates come from the fixtures folder.
 * Hooks, analytics senders and callbacks append strings to lists, and comparing a whole list
 * checks the order of the steps as well as their content. Work that spans several frames is
 * stepped with Frames, and a level stays current until its unloading has finished.
 */
#include "core/levels/level_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/levels/level_asset.h"
#include "core/player/player_data.h"
#include "core/player/player_data_fixture.h"
#include "core/player/player_data_manager.h"
#include "core/services/pause_state_manager.h"
#include "core/time/utc_clock.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel {

/// The level logic of the test template: notes its hooks.
class ProbeLevel final : public LevelBehaviourBase {
 public:
  static void Describe(Type<ProbeLevel>&) {}
  void Initialize() override { events.push_back("initialize"); }
  void Dispose() override { events.push_back("dispose"); }
  // Static because the test never builds the level itself: the instance comes out of the template,
  // and its notes must still be readable after it is disposed. The list carries over from one use
  // to the next, so a test clears it first.
  inline static std::vector<std::string> events;
};
TESSAREL_REGISTER(ProbeLevel);

namespace {

class LevelUtilityTest : public testing::PlayerDataTest {
 protected:
  // The clock source reads now at each call instead of copying it, so a later Advance is seen by
  // the next reading of the time.
  LevelUtilityTest() {
    TemplateLibrary::SetInstance(&library);
    SetUtcNowSource([this] { return now; });
  }
  // Both globals point into this fixture, the clock through the captured this and the library by
  // address. They have to be withdrawn before the members are destroyed.
  ~LevelUtilityTest() override {
    SetUtcNowSource({});
    TemplateLibrary::SetInstance(nullptr);
  }

  // Converts to whole ticks, cutting off any fraction of a tick. Nothing is notified: the new time
  // shows up when the clock is next read.
  void Advance(double seconds) { now.ticks += static_cast<std::int64_t>(seconds * DateTime::kTicksPerSecond); }

  // A failed ASSERT_TRUE returns from this helper only. The calling test is marked as failed but
  // carries on.
  void StartPlayerData() {
    PlayerDataManager::Instance().Initialize();
    ASSERT_TRUE(PlayerDataManager::Instance().IsReady());
  }

  TemplateLibrary library{tessarel::testing::FixturesFolder()};
  DateTime now = *DateTime::FromCivil({2024, 3, 5, 14, 7, 9}, DateTimeKind::Utc);
  std::vector<std::string> calls;
};

// The run is 10 + 5 + 5 + 20 + 20 = 60 seconds long, from 14:07:09 to 14:08:09. The two pauses
// take 5 + 20 = 25 of them, which leaves the expected 35.
TEST_F(LevelUtilityTest, TimerLeavesOutPauses) {
  LevelUtility::StartLevelTimer();
  EXPECT_EQ(Messages("[LEVELUTILITY]"),
            std::vector<std::string>{"[LEVELUTILITY] Timer has started at 03/05/2024 14:07:09."});
  Advance(10);
  PauseStateManager::Paused().SetValue(true);
  Advance(5);
  PauseStateManager::Paused().SetValue(false);  // keeps only this 5 s pause
  Advance(5);
  PauseStateManager::Paused().SetValue(true);
  Advance(20);
  PauseStateManager::Paused().SetValue(false);
  Advance(20);
  EXPECT_EQ(LevelUtility::TimeStat().PauseIntervals.size(), 2u);
  EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 35.0);
  // The line gives the length of the single pause that just ended, not the 25 seconds of both
  // together.
  EXPECT_EQ(LinesWith("Level had been paused for 20 seconds.").size(), 1u);
  EXPECT_EQ(LinesWith("Timer has stopped at 03/05/2024 14:08:09. Duration: 35").size(), 1u);
  EXPECT_EQ(LevelUtility::StopLevelTimer(), 0.0) << "a stop without a new start";
}

// The first pause began before the timer did, so its end 3 seconds into the run has no start to
// pair with and adds no interval. The second lies wholly within the run and is stored as a (start,
// end) pair 10 seconds apart.
TEST_F(LevelUtilityTest, OnlyAResumeAfterAKnownPauseStartCounts) {
  PauseStateManager::Paused().SetValue(true);
  LevelUtility::StartLevelTimer();  // the report made at subscription is not a pause
  Advance(3);
  PauseStateManager::Paused().SetValue(false);
  EXPECT_TRUE(LevelUtility::TimeStat().PauseIntervals.empty());
  PauseStateManager::Paused().SetValue(true);
  Advance(10);
  PauseStateManager::Paused().SetValue(false);
  const std::vector<std::pair<DateTime, DateTime>>& pauses = LevelUtility::TimeStat().PauseIntervals;
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_DOUBLE_EQ(SecondsBetween(pauses[0].first, pauses[0].second), 10.0);
}

TEST_F(LevelUtilityTest, PausesBeforeTheStartAndStopsBeforeAnyStartAreIgnored) {
  EXPECT_EQ(LevelUtility::StopLevelTimer(), 0.0);
  EXPECT_EQ(Messages("[LEVELUTILITY]"), std::vector<std::string>{"[LEVELUTILITY] Timer has not been started."});
  LevelUtility::StartLevelTimer();
  // Takes the start time away by hand after the timer was started. A complete pause that follows
  // must then leave the list of intervals empty.
  LevelUtility::TimeStat().StartTime.reset();
  PauseStateManager::Paused().SetValue(true);
  PauseStateManager::Paused().SetValue(false);
  EXPECT_TRUE(LevelUtility::TimeStat().PauseIntervals.empty());
}

// Checks the arithmetic of LevelTimeStat alone, without the timer. While EndTime is unset the
// duration is 0; with an end 60 seconds after the start and one pause of 20 seconds it is 60 - 20
// = 40.
TEST_F(LevelUtilityTest, DurationNeedsBothEnds) {
  LevelTimeStat stat;
  stat.StartTime = now;
  EXPECT_EQ(stat.Duration(), 0.0);
  stat.EndTime = *now.Add({60 * DateTime::kTicksPerSecond});
  stat.PauseIntervals.emplace_back(now, *now.Add({20 * DateTime::kTicksPerSecond}));
  EXPECT_DOUBLE_EQ(stat.Duration(), 40.0);
}

// The first argument of LevelUp decides whether events are sent, the second whether the player
// data is saved. The level goes up in either case: from 1 to 2 without a save, then to 3 with one.
TEST_F(LevelUtilityTest, LevelUpWithoutSendingCountsAndClearsItsParameters) {
  StartPlayerData();
  // The slots are filled by position, and the second is the sender of custom events. It would
  // record a name if LevelUp sent one in spite of its false argument.
  LevelUtility::SetAnalytics({{}, [&](const std::string& name) { calls.push_back(name); }, {}, {}, {}});
  LevelUtility::LevelUpExtraParameters() = {{"coins", std::int64_t{5}}};
  LevelUtility::LevelUp(false, false);
  EXPECT_EQ(PlayerData::Level(), 2u);
  // The extra parameters are dropped even though no event carried them, so they cannot turn up in
  // a later level-up event.
  EXPECT_TRUE(LevelUtility::LevelUpExtraParameters().empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(preferences->Has(kStoreKey)) << "not saved";

  LevelUtility::LevelUp(false, true);
  // Reads the stored copy, not the one in memory, which shows that the second argument reached the
  // preferences.
  EXPECT_EQ(ReadStore()->Get<std::uint64_t>("Level"), 3u);
}

// Each event goes out twice, first as a custom event with the level number in its name, then
// through the sender for its kind. LevelUp takes the player from 1 to 2, hence level2_up followed
// by "up 2 1". The last number of an entry is the count of extra parameters that came with it.
TEST_F(LevelUtilityTest, LevelEventsGoToTheBackEndsThatAreThere) {
  StartPlayerData();
  LevelAnalytics analytics;
  analytics.sendCustom = [&](const std::string& name) { calls.push_back(name); };
  analytics.sendLevelUp = [&](std::uint64_t level, const EventParameters& extra) {
    calls.push_back("up " + std::to_string(level) + " " + std::to_string(extra.size()));
  };
  analytics.sendLevelStart = [&](const std::string& name, const EventParameters& extra) {
    calls.push_back("start " + name + " " + std::to_string(extra.size()));
  };
  analytics.sendLevelEnd = [&](const std::string& name, bool success, const EventParameters& extra) {
    calls.push_back("end " + name + (success ? " won " : " lost ") + std::to_string(extra.size()));
  };
  LevelUtility::SetAnalytics(analytics);
  // Each kind of event has its own set of extras. Sending the level-up event uses up its one
  // parameter and leaves the two for the level start alone.
  LevelUtility::LevelUpExtraParameters() = {{"a", true}};
  LevelUtility::LevelStartExtraParameters() = {{"a", 1.5}, {"b", std::string("x")}};
  LevelUtility::LevelUp(true, false);
  LevelUtility::SendLevelStartEvents(12);
  LevelUtility::SendLevelCompleteEvents(12);
  LevelUtility::LevelFailExtraParameters() = {{"why", std::string("time")}};
  LevelUtility::SendLevelFailEvents(13);
  // The two start parameters went out with level 12 and were cleared by that, so this second start
  // event reports 0.
  LevelUtility::SendLevelStartEvents(14);
  EXPECT_EQ(calls, (std::vector<std::string>{"level2_up", "up 2 1", "level12_start", "start level12 2",
                                             "level12_complete", "end level12 won 0", "level13_fail",
                                             "end level13 lost 1", "level14_start", "start level14 0"}));

  // A back end that is not there is skipped; the analytics side may name the events itself.
  calls.clear();
  // By position: the function that makes event names, the custom sender, and three senders left
  // empty. The name function gets 7 and "complete", so the event is called L7-complete where the
  // built-in naming would give level7_complete.
  LevelUtility::SetAnalytics(
      {[](std::uint64_t level, std::string_view type) { return "L" + std::to_string(level) + "-" + std::string(type); },
       [&](const std::string& name) { calls.push_back(name); },
       {},
       {},
       {}});
  LevelUtility::SendLevelCompleteEvents(7);
  EXPECT_EQ(calls, std::vector<std::string>{"L7-complete"});
}

// Loading a template level is finished when LoadLevel returns, with no frame in between, while
// unloading needs one frame. LevelUtility keeps the address of the level, so the object must live
// until it has been unloaded.
TEST_F(LevelUtilityTest, TemplateLevelLoadsAndUnloadsThroughItsBehaviour) {
  ProbeLevel::events.clear();
  TemplateLevelBase level;
  level.levelTemplate = "levels/warmup";
  LevelUtility::LoadLevel(
      level, [&] { calls.push_back("loaded"); }, [&] { calls.push_back("loading"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"loading", "loaded"}));
  ASSERT_NE(level.BehaviourBase(), nullptr);
  Node& instance = level.BehaviourBase()->node();
  EXPECT_EQ(instance.parent(), nullptr) << "a root of the scene";
  EXPECT_EQ(instance.name(), "Warmup");
  EXPECT_EQ(ProbeLevel::events, std::vector<std::string>{"initialize"});

  // With a level still current, a second load is refused: it logs one line, and the first level
  // stays in place.
  TemplateLevelBase other;
  LevelUtility::LoadLevel(other);
  EXPECT_EQ(LevelUtility::CurrentLevel(), &level);
  EXPECT_EQ(Messages("[LEVELUTILITY]"), std::vector<std::string>{"[LEVELUTILITY] Current Level is not unloaded!"});

  LevelUtility::UnloadCurrentLevel([&] { calls.push_back("unloaded"); }, [&] { calls.push_back("unloading"); });
  EXPECT_EQ(LevelUtility::CurrentLevel(), &level) << "current until the level reports that it has unloaded";
  // The level reports the end of its unloading during this frame. Only then is the current level
  // cleared.
  Frames(1);
  EXPECT_EQ(LevelUtility::CurrentLevel(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"loading", "loaded", "unloading", "unloaded"}));
  EXPECT_EQ(ProbeLevel::events, (std::vector<std::string>{"initialize", "dispose"}));
  EXPECT_EQ(level.BehaviourBase(), nullptr);

  // With nothing loaded, an unload just logs a line.
  LevelUtility::UnloadCurrentLevel();
  EXPECT_EQ(LinesWith("CurrentLevel is already null").size(), 1u);
}

// The keys in the files begin with an underscore that the fields lack: _levelTemplate is read into
// levelTemplate.
TEST_F(LevelUtilityTest, LevelAssetNamesItsTemplate) {
  WriteConfig("TemplateLevelAsset", "Level: {_levelTemplate: levels/warmup}\n");
  WriteConfig("SceneLevelAsset", "Level: {_sceneIndex: 3, _setAsActiveScene: true}\n");
  ASSERT_NE(XwUtility::LoadConfig<TemplateLevelAsset>(), nullptr);
  EXPECT_EQ(XwUtility::LoadConfig<TemplateLevelAsset>()->Level.levelTemplate, "levels/warmup");
  EXPECT_EQ(XwUtility::LoadConfig<SceneLevelAsset>()->Level.sceneIndex, 3);
  EXPECT_TRUE(XwUtility::LoadConfig<SceneLevelAsset>()->Level.setAsActiveScene);
}

/// A loader whose loads advance by 0.3 on each look and hold at 0.9 until activation is allowed.
class SteppingLoader final : public SceneLoader {
 public:
  // Successive looks report 0, 0.3, 0.6 and 0.9. A load then repeats 0.9 until activation is
  // allowed, after which the next look moves it on to 1.
  struct Operation final : SceneOperation {
    mutable float progress = 0;
    bool allowed = false;
    bool holds = true;
    // Asking this does not advance anything. The operation gets done only if the caller also keeps
    // reading Progress.
    bool IsDone() const override { return progress >= 1.0f; }
    // Returns the value from before the step, so the first look reports 0. The field is mutable
    // because this const method changes it.
    float Progress() const override {
      const float reported = progress;
      progress = std::min(progress + 0.3f, holds && !allowed ? 0.9f : 1.0f);
      return reported;
    }
    void AllowSceneActivation() override { allowed = true; }
  };

  std::shared_ptr<SceneOperation> LoadAdditive(int buildIndex) override {
    log.push_back("load " + std::to_string(buildIndex));
    return std::make_shared<Operation>();
  }
  std::shared_ptr<SceneOperation> Unload(int buildIndex) override {
    log.push_back("unload " + std::to_string(buildIndex));
    auto operation = std::make_shared<Operation>();
    // An unload has no activation to wait for, so it runs past 0.9 to 1 by itself.
    operation->holds = false;
    return operation;
  }
  void SetActiveScene(int buildIndex) override { log.push_back("active " + std::to_string(buildIndex)); }

  std::vector<std::string> log;
};

TEST_F(LevelUtilityTest, SceneLevelPollsItsLoadAndAllowsActivationAtNineTenths) {
  SteppingLoader loader;
  SceneLoader::SetCurrent(&loader);
  std::vector<float> progress;
  SceneLevelBase::LevelLoadingProgress() = [&](float p) { progress.push_back(p); };
  // Unload reports are stored negated, which keeps them apart from load reports in the shared
  // list.
  SceneLevelBase::LevelUnloadingProgress() = [&](float p) { progress.push_back(-p); };
  SceneLevelBase level;
  level.sceneIndex = 2;
  level.setAsActiveScene = true;

  LevelUtility::LoadLevel(level, [&] { calls.push_back("loaded"); });
  // The load needs four looks to report 0.9 and at least one more after activation is allowed.
  // Eight frames leave room for that.
  Frames(8);
  EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
  // The scene is made active because setAsActiveScene is set, and only after its load was
  // requested.
  EXPECT_EQ(loader.log, (std::vector<std::string>{"load 2", "active 2"}));
  ASSERT_GE(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[3], 0.9f) << "held at 0.9 until activation was allowed";

  progress.clear();
  LevelUtility::UnloadCurrentLevel([&] { calls.push_back("unloaded"); });
  EXPECT_EQ(LevelUtility::CurrentLevel(), &level);
  Frames(8);
  EXPECT_EQ(LevelUtility::CurrentLevel(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "unloaded"}));
  EXPECT_FALSE(progress.empty());
  // The current loader and the two progress callbacks are static state that refers to locals of
  // this test. They must be reset before those locals go out of scope.
  SceneLoader::SetCurrent(nullptr);
  SceneLevelBase::LevelLoadingProgress() = {};
  SceneLevelBase::LevelUnloadingProgress() = {};
}

// Without a loader the load never completes: the callback stays silent, and the error appears
// once, not once per frame.
TEST_F(LevelUtilityTest, SceneLevelWithoutALoaderSaysSo) {
  SceneLevelBase level;
  level.sceneIndex = 4;
  LevelUtility::LoadLevel(level, [&] { calls.push_back("loaded"); });
  Frames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(LinesWith("No scene loader is set: scene 4").size(), 1u);
}

}  // namespace
}  // namespace tessarel
