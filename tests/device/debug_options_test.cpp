/*
 * Checks the debug options and the panel that shows them: clearing preferences, printing
 * thresholds, choosing test levels, a delayed popup, and the rows built for each category. The
 * options are one shared object whose setters store their value, notify listeners and pass it on
 * to the level table. The last test drives the panel with real finger events to see which touches
 * the game still receives.
 */
#include <gtest/gtest.h>

#include "app/levels/level_remote_config.h"
#include "core/services/global_events_manager.h"
#include "device/debug/debug_options.h"
#include "device/debug/debug_panel_host.h"
#include "device/device_module_fixture.h"
#include "engine/input/input_system.h"
#include "engine/storage/preferences.h"

namespace tessarel::testing {
namespace {

class DebugOptionsTest : public DeviceModuleTest {
 protected:
  DebugOptions& options = DebugOptions::Current();
};

TEST_F(DebugOptionsTest, ClearingThePreferencesQuitsWithoutWritingTheStoresBack) {
  Load();
  preferences().SetText("PlayerPrefKeyMusic", "1");
  // Writes the value out first, so that clearing has to remove stored data and not just a pending
  // change.
  preferences().Flush();
  // A store that writes itself on the global save, as the profile and the inventory do.
  GlobalEventsManager::Save().Subscribe([this] { preferences().SetText("profile", "written back"); });
  // This hook and the save subscriber above both write during shutdown; neither key may be present
  // afterwards, or cleared data would come back at the next start.
  lifecycle.OnQuit().Add([this] { preferences().SetInt("PlayerPrefFirstSession", 0); });
  options.ClearPlayerPrefs();
  EXPECT_TRUE(lifecycle.IsQuitting());
  EXPECT_FALSE(preferences().GetText("PlayerPrefKeyMusic"));
  EXPECT_FALSE(preferences().GetText("profile"));
  EXPECT_FALSE(preferences().GetInt("PlayerPrefFirstSession"));
}

TEST_F(DebugOptionsTest, TheThresholdLineNamesEverySwitchAndList) {
  const std::string text = options.LogAllEcpmThresholds();
  EXPECT_TRUE(text.starts_with("Garvik Logs: SendEcpmEventsToAdjust = True\nSendAdRevenueEventsToAdjust = False\n"));
  // Each threshold is written with a dash before it, so -100-500-1000 is the list 100, 500, 1000
  // and holds no negative number.
  EXPECT_NE(text.find("\nSendCumulativeRevenueEventsToFirebase = True\nBannerEcpmEventThresholds = -100-500-1000"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("\nRewardedVideoCumulativeRevenueEventThresholds = -50-100-200"));
  // The text is logged as well as returned, as a single log entry.
  EXPECT_EQ(LinesWith("Garvik Logs:").size(), 1u);
}

TEST_F(DebugOptionsTest, TestLevelsPersistAndReachTheLevelTable) {
  Load();
  std::vector<std::string> changed;
  options.PropertyChanged.Add([&](std::string_view name) { changed.emplace_back(name); });
  // The middle entry is not a number: the stored text keeps it as typed, while the level table
  // receives only 562 and 686.
  options.SetTestLevels("562,x,686");
  options.SetTestLevelsActive(true);
  EXPECT_EQ(preferences().GetText("PlayerPrefsDebugTestLevels"), "562,x,686");
  EXPECT_TRUE(options.TestLevelsActive());
  auto* levels = LevelRemoteConfig::Instance();
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->DemoLevelList, (std::vector<int>{562, 686}));
  EXPECT_TRUE(levels->IsBackupLevelsActive);
  // One notification per setter, in the order of the calls.
  EXPECT_EQ(changed, (std::vector<std::string>{"TestLevels", "TestLevelsActive"}));
  EXPECT_EQ(LinesWith("TestLevels set to 562,x,686").size(), 1u);

  // Replaces the two levels chosen above with a built-in list.
  options.TestEmojiLevels();
  EXPECT_EQ(levels->DemoLevelList.size(), 18u);
}

TEST_F(DebugOptionsTest, TheMultiGiftBoxWaitsTwoSecondsAndNeedsTheBareMap) {
  Load();
  options.OpenMultiGiftBox();
  // Fifteen frames fall short of the delay, so nothing may be logged yet; six more carry it past
  // two seconds.
  Frames(15);
  EXPECT_TRUE(LinesWith("Must be at Map with no other popup").empty());
  Frames(6);
  EXPECT_EQ(LinesWith("Must be at Map with no other popup").size(), 1u);
}

TEST_F(DebugOptionsTest, EveryOptionHasItsRowInItsCategory) {
  const auto pages = options.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].title(), "____PROFILE");
  EXPECT_EQ(pages[1].title(), "____LEVELCHEATING");
  EXPECT_EQ(pages[2].title(), "____");
  // The total is 33 rows over the three pages, so adding or removing an option means changing it
  // here.
  EXPECT_EQ(pages[0].rows().size() + pages[1].rows().size() + pages[2].rows().size(), 8u + 10u + 15u);
  // Setting a value through its row must reach the option itself.
  for (const auto& row : pages[2].rows())
    if (row.label == "Level") row.set(DebugValue(std::int32_t{42}));
  EXPECT_EQ(options.Level(), 42);
}

TEST_F(DebugOptionsTest, ThePanelKeepsItsTouchesFromTheGameAndOnlyWhenAllowed) {
  auto& panel = scene.System<DebugPanelSystem>();
  auto& input = scene.System<InputSystem>();
  int gameTaps = 0;
  input.onFingerTap.Add([&](const Finger&) { ++gameTaps; });
  bool allowed = false;
  // Reads the local variable by reference, so changing it later shows the panel without assigning
  // a new function.
  panel.allowed = [&] { return allowed; };
  Frames(2);
  input.Feed(FingerEvent{FingerPhase::Down, 1, {100, 900}});
  input.Feed(FingerEvent{FingerPhase::Up, 1, {100, 900}});
  Frames(2);
  // While the panel is not allowed, a tap at this place goes to the game.
  EXPECT_EQ(gameTaps, 1);

  allowed = true;
  Frames(2);
  const auto opener = panel.panel().Find("Options");
  ASSERT_TRUE(opener);
  EXPECT_TRUE(panel.panel().Covers(*opener));
  EXPECT_FALSE(panel.panel().Covers({540, 60}));
  // The press and the release are fed in separate frames here, so the panel sees the button held
  // before it is let go.
  input.Feed(FingerEvent{FingerPhase::Down, 1, *opener});
  Frames(1);
  input.Feed(FingerEvent{FingerPhase::Up, 1, *opener});
  Frames(3);
  // The count has not moved: the tap that opened the panel was kept from the game.
  EXPECT_EQ(gameTaps, 1);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_TRUE(panel.panel().Find("____LEVELCHEATING"));

  // Far from the panel's windows a tap is the game's.
  EXPECT_FALSE(panel.panel().Covers({540, 60}));
  input.Feed(FingerEvent{FingerPhase::Down, 2, {540, 60}});
  input.Feed(FingerEvent{FingerPhase::Up, 2, {540, 60}});
  Frames(2);
  EXPECT_EQ(gameTaps, 2);
}

}  // namespace
}  // namespace tessarel::testing
