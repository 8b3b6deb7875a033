/*
 * Tests what a level does by itself: reading a whole number from an answer, following the language
 * and obeying the sound switch. The fixture writes packaged texts for three languages and starts
 * localization, then Build makes the test level inactive. Tests show and hide that level with
 * SetActive and check which changes reach it.
 */
#include <gtest/gtest.h>

#include "device/audio/audio_manager.h"
#include "device/localization/locales.h"
#include "device/localization/localization_manager.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/ui/label.h"
#include "levels_fixture.h"

namespace tessarel {
namespace {

class BaseCellManagerTest : public testing::LevelsTest {
 protected:
  BaseCellManagerTest() {
    // The texts and the language config are written before StartLocalization, so they are in place
    // when it runs.
    WritePackaged("en", "Title = Bell\n");
    WritePackaged("es", "Title = Campana\n");
    WritePackaged("ar", "Title = جرس\n");
    WriteLanguageConfig();
    StartLocalization();
    LocalizationManager::SetLanguage("en");
    Frames(1);
  }

  /// The test level, built inactive under the level root as the pool builds it.
  Node& Build() {
    Node* built = nullptr;
    // The callback writes to the local variable by reference, so the frame that delivers the
    // instance has to run before Build returns.
    store.InstantiateAsync("79", levelRoot, [&](Node* instance) { built = instance; });
    Frames(1);
    EXPECT_TRUE(built);
    return *built;
  }
};

TEST_F(BaseCellManagerTest, WholeNumberAnswers) {
  struct Case {
    std::vector<std::string> values;
    bool parsed;
    int result;
  };
  // Exactly one value is accepted, with spaces around it and a sign allowed. 4294967296 is 2^32,
  // too large for a 32-bit int, and fails like text does.
  for (const Case& c : {Case{{" 42 "}, true, 42}, Case{{"-7"}, true, -7}, Case{{"+3"}, true, 3}, Case{{}, false, -1},
                        Case{{"1", "2"}, false, -1}, Case{{"abc"}, false, -1}, Case{{"12a"}, false, -1},
                        Case{{"4294967296"}, false, -1}, Case{{""}, false, -1}}) {
    // Starting from 0 shows that a failed parse really writes -1 and does not just leave the
    // result alone.
    int result = 0;
    EXPECT_EQ(BaseCellManager::TryGetInputValue(result, c.values), c.parsed) << ::testing::PrintToString(c.values);
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(LinesWith("Parse error for given value: abc").size(), 1u);
}

TEST_F(BaseCellManagerTest, ALevelHiddenWhileTheLanguageChangedCatchesUpWhenShown) {
  Node& level = Build();
  level.SetActive(true);
  auto* caption = level.Find("Caption")->Get<ui::Label>();
  auto* cell = level.Get<BaseCellManager>();
  EXPECT_EQ(cell->activeLanguage(), "en");
  EXPECT_EQ(caption->text(), "Bell");

  level.SetActive(false);
  LocalizationManager::SetLanguage("ar");
  Frames(1);
  // No frame runs between showing the level and the checks, so the level must catch up within
  // SetActive itself.
  level.SetActive(true);
  EXPECT_EQ(cell->activeLanguage(), "ar");
  EXPECT_TRUE(caption->rightToLeft());

  LocalizationManager::SetLanguage("es");
  Frames(1);
  EXPECT_EQ(cell->activeLanguage(), "es") << "followed while shown";
  EXPECT_FALSE(caption->rightToLeft());
}

TEST_F(BaseCellManagerTest, TheSoundSwitchMutesTheLevelsSounds) {
  Node& level = Build();
  level.SetActive(true);
  Frames(1);
  auto* bell = level.Find("Bell")->Get<AudioSourceComponent>();
  EXPECT_FALSE(bell->mute());
  // The event acts at once: the mute flag is checked without a frame in between.
  AudioManager::SoundFxEvent().Raise(false);
  EXPECT_TRUE(bell->mute());
  // A sound whose object the level shows only later is muted as well, and stays so when it is shown.
  Node& lullaby = *level.Find("Lullaby");
  lullaby.SetActive(true);
  EXPECT_TRUE(lullaby.Get<AudioSourceComponent>()->mute());
  lullaby.SetActive(false);
  AudioManager::SoundFxEvent().Raise(true);
  EXPECT_FALSE(bell->mute());
  EXPECT_FALSE(lullaby.Get<AudioSourceComponent>()->mute());

  level.SetActive(false);
  // The bell was unmuted when the level was hidden, and it stays so although the switch is now
  // off.
  AudioManager::SoundFxEvent().Raise(false);
  EXPECT_FALSE(bell->mute()) << "a hidden level does not listen";
}

}  // namespace
}  // namespace tessarel
