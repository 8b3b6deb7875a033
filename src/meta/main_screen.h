// The map's main screen: the scrolling map with its hub buttons, as the GUI state machine, the game manager and the
// map phases drive it.
#pragma once

#include <cstdint>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"
#include "meta/map/map_screen.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class FreeItemButtonController;
enum class RewardType;

/// The hub buttons of the map and the coin counter.
class MiniCrossPromoController;

class MainScreenView final : public EmptyView<> {
 public:
  static void Describe(Type<MainScreenView>& type);
  MainScreenView();

  Ref<ui::Button> settingsButton;
  Ref<ui::Button> shopButton;
  Ref<ui::Button> specialLevelsButton;
  Ref<Node> SpecialLevelsAccess;
  Ref<ui::Label> coinText;
  /// Reopens the missed daily bonus while a rewarded video is loaded.
  Ref<ui::Button> DailyMissedRewardButton;
  /// The free item of this map visit.
  Ref<FreeItemButtonController> FreeItemButton;

  Event<> OnSettingsButtonClick;
  Event<> OnDailyMissedRewardButtonClick;
  Event<> OnShopButtonClick;
  Event<> OnSpecialLevelButtonClick;
};

/// The root screen of the map head state.
class MainScreenController final : public Controller<MainScreenView> {
 public:
  static void Describe(Type<MainScreenController>& type);
  void Initialize() override;
  void AddHandlers() override;
  /// Shows the screen and the map at the current level; the screen's node is switched on and off with it, as the
  /// head-state switches expect of a root screen.
  void Open() override;
  void Close() override;

  /// True blocks every input of the map screen, false releases it; the phase walk holds it.
  void InputLock(bool locked);
  /// Plays the move from a completed level to the next one; AfterNewLevelOpened follows. At or above the map's last
  /// level nothing moves and AfterNewLevelOpened(false) follows at once, so the walk goes on.
  void PassLevel(std::int32_t levelId, bool isSkipped);
  /// While a level is played: draws ahead its button's look once passed, so that the frame that shows the map again
  /// after its win does not rasterise it.
  void PrepareLevelPass(std::int32_t levelId);
  /// Sets the gift or lucky-wheel badge of a level's button when the map shows one.
  void RefreshButtonGift(std::int32_t levelId);
  void RefreshButtonLuckyWheel(std::int32_t levelId);
  /// Redraws every built map piece from the current profile.
  void UpdateMap();
  /// Shows the free-item button when this map visit offers an item.
  void SetFreeMapButton();
  /// Shows the missed-daily-bonus button while the missed day can be claimed.
  void SetDailyMissedRewardReady(bool ready);

  Ref<MapController> map;
  /// The small card of our other games; shown while remote "Cross_Promo_MapButton_Enabled" is on.
  Ref<MiniCrossPromoController> miniCrossPromo;
  bool inputLocked = false;

 protected:
  void OnUpdate() override;

 private:
  /// Shows the bonus chapters' button when the chapters are switched on.
  void UpdateRemoteParameters();
  void LevelTapped(std::int32_t level);
  void CharacterTapped(ui::PictureSource sprite, std::string infoKey);
  void ShowCoins();
  void DailyMissedRewardClicked();
  void FreeItemClicked(RewardType reward);
  std::int32_t shownCoins_ = -1;
};

}  // namespace tessarel
