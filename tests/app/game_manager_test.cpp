/*
 * Starts the game manager in a small scene and reads back the phase lists it built, the auto-start
 * flag and the stored first login date. The lists depend on the remote config, the screen table
 * and a stored first-level flag, so these have to be set before Start adds the manager.
 */
#include <gtest/gtest.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/gui/screen_table.h"
#include "core/extensions/preferences_ext.h"
#include "device/device_fixture.h"
#include "engine/scene/scene.h"

namespace tessarel::testing {
namespace {

using Phase = MainScenePhase;

class GameManagerTest : public DeviceTest {
 protected:
  // The flag is written before the component is added, and one frame then runs so that the manager
  // has done its start work when the reference is returned.
  GameManager& Start(bool firstLevelPlayed) {
    PreferencesExt::SetBool(*preferences, "PlayerPrefKeyIsFirstLevelPlayed", firstLevelPlayed);
    auto& game = scene.CreateRoot("Main").Add<GameManager>();
    Frames(1);
    return game;
  }
};

TEST_F(GameManagerTest, PastGiftsPutTheGiftAndTheWheelBeforeTheStartPanel) {
  RemoteConfigManager::AdmostConfig().isPastGiftsAccessible = true;
  // A player who never claimed the daily bonus is offered it first; without its screen the walk passes over it.
  ScreenTable::Replace(GuiState::DailyBonus, std::nullopt);
  auto& game = Start(true);
  EXPECT_TRUE(GameManager::IsReady);
  EXPECT_EQ(game.checkOrderOnMapButtonClick,
            (std::vector{Phase::GiftBox, Phase::LuckyWheel, Phase::EndGameCrossPromo, Phase::StartLevel}));
  EXPECT_EQ(game.checkOrderOnStart, (std::vector{Phase::IapOfferAfterSplash, Phase::DailyBonus}));
  EXPECT_EQ(game.checkOrderOnMapOpen.back(), Phase::StartLevel);
  EXPECT_FALSE(game.autoStartLevel) << "nothing stopped the start walk";
}

TEST_F(GameManagerTest, AFirstStartPlaysTheFirstLevelInsteadOfTheMap) {
  auto& game = Start(false);
  EXPECT_TRUE(game.autoStartLevel);
  EXPECT_TRUE(PreferencesExt::GetBool(*preferences, "PlayerPrefKeyIsFirstLevelPlayed", false));
  // With the gift flag left alone, neither GiftBox nor LuckyWheel comes ahead of the cross
  // promotion.
  EXPECT_EQ(game.checkOrderOnMapButtonClick, (std::vector{Phase::EndGameCrossPromo, Phase::StartLevel}));
}

TEST_F(GameManagerTest, TheFirstLoginIsStoredOnce) {
  Start(true);
  const DateTime first = GameManager::FirstLoginDateTime();
  // The setter is handed a later date and the first one still reads back, so a stored date wins
  // over a new one.
  GameManager::SetFirstLoginDateTime(first.Add(TimeSpan{10'000'000'000}).value_or(first));
  EXPECT_EQ(GameManager::FirstLoginDateTime(), first);
}

}  // namespace
}  // namespace tessarel::testing
