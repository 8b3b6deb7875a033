/*
 * Holds what a map advance has unlocked until its phase is run. Each trigger stores its data and
 * raises a flag; the matching Initiate method lowers the flag and opens the popup or moves the map
 * with the stored data. Popups can be missing, so results are tested before use.
 */
#include "meta/phases/map_advance_helper.h"

#include "app/config/variant_helpers.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "commerce/cross_promo_manager.h"
#include "meta/gifts/gift_box_panel_controller.h"
#include "meta/main_screen.h"
#include "meta/map/map_config.h"
#include "meta/map/prodigy_info_controller.h"
#include "meta/wheel/lucky_wheel_controller.h"
#include "profile/profile_manager.h"

namespace tessarel {

namespace {

// Without a profile manager the player counts as being at level 1.
std::int32_t OpenedLevel() {
  const auto* profile = ProfileManager::Instance();
  return profile ? profile->Get<std::int32_t>("OpenedLevel") : 1;
}

// Gives null when there is no UI manager or SetGuiStateAs yields none, so callers need a single
// test.
template <class T>
T* OpenState(GuiState state) {
  auto* ui = UIManager::Instance();
  return ui ? ui->SetGuiStateAs<T>(state, HeadGuiState::None) : nullptr;
}

}  // namespace

MapAdvanceHelper::MapAdvanceHelper() {
  const auto* map = MapConfig::Instance();
  // Worked out once, at construction: a last level reached later does not change it here. The
  // cross-promotion is asked only when the level condition holds.
  isAllLevelsFinished_ = map && OpenedLevel() >= map->MaxLevelIndex && CrossPromoManager::IsCrossPromoValid();
}

void MapAdvanceHelper::TriggerNewLevelOpen(std::int32_t openedLevelIndex, bool isSkippedPreviousLevel) {
  openedLevelIndex_ = openedLevelIndex;
  // The skip mark is kept because PassLevel needs it along with the level when the phase runs
  // later.
  isSkippedPreviousLevel_ = isSkippedPreviousLevel;
  isNewLevelOpened_ = true;
}

void MapAdvanceHelper::TriggerNewProdigy(const MapCharacterInfo& character) {
  // Stores a copy, so the caller's character need not outlive the call.
  unlockedProdigy_ = character;
  isNewProdigyOpened_ = true;
}

void MapAdvanceHelper::TriggerGiftPhase(const Gift& gift, std::int32_t giftLevel) {
  unlockedGift_ = gift;
  giftLevel_ = giftLevel;
  isNewGiftOpened_ = true;
}

void MapAdvanceHelper::TriggerLuckyWheel(std::int32_t luckyWheelLevel) {
  luckyWheelLevel_ = luckyWheelLevel;
  isLuckyWheelOpened_ = true;
}

void MapAdvanceHelper::InitiateNewLevelOpenPhase() {
  // Lowered before the map is asked to move, so code running from that call already sees this
  // opening as taken.
  isNewLevelOpened_ = false;
  auto* ui = UIManager::Instance();
  auto* mainScreen = ui ? ui->MainScreen() : nullptr;
  if (mainScreen) {
    mainScreen->PassLevel(openedLevelIndex_, isSkippedPreviousLevel_);
  } else {
    // Without a map nothing can move; the walk must still go on.
    MapController::AfterNewLevelOpened.Raise(false);
  }
}

void MapAdvanceHelper::InitiateBonusLevelUnlockPhase() {
  isBonusLevelUnlocked_ = false;
  // The plain Controller type is enough, as this popup is given no data.
  OpenState<Controller<>>(GuiState::SpecialLevelIntro);
}

void MapAdvanceHelper::InitiateProdigyPhase() {
  isNewProdigyOpened_ = false;
  auto* popup = OpenState<ProdigyInfoController>(GuiState::Prodigy);
  // unlockedProdigy_ is empty until a trigger has filled it; the popup then opens without being
  // given a character.
  if (popup && unlockedProdigy_)
    popup->SetProdigy(true, unlockedProdigy_->CharacterSprite, unlockedProdigy_->InfoCardKey);
}

void MapAdvanceHelper::InitiateGiftBoxPhase() {
  isNewGiftOpened_ = false;
  const auto opened = OpenedLevel();
  const auto* levels = LevelManager::Instance();
  // Without a level manager the DEFAULT version applies, which leads to the single gift box below.
  const auto version = levels ? levels->MapGiftVersion() : GiftBoxVersion::DEFAULT;
  if (version != GiftBoxVersion::MULTIPLE_GIFT_BOX) {
    if (auto* popup = OpenState<GiftBoxPanelController>(GuiState::GiftBox)) {
      // The first argument tells whether the player stands exactly at the gift's level: opened
      // level 12 with a gift at 15 passes false.
      popup->Initialize(opened == giftLevel_, giftLevel_, unlockedGift_);
    }
  } else if (auto* popup = OpenState<MultiGiftBoxPanelController>(GuiState::MultiGiftBox)) {
    // The multiple box receives just the level; the stored gift is not used on this path.
    popup->Initialize(giftLevel_);
  }
}

void MapAdvanceHelper::InitiateLuckyWheelPhase() {
  isLuckyWheelOpened_ = false;
  // The level is set after the state has opened, since the controller is only available then.
  if (auto* wheel = OpenState<LuckyWheelController>(GuiState::LuckyWheel)) wheel->levelNo = luckyWheelLevel_;
}

void MapAdvanceHelper::InitiateEndGameCrossPromoPhase() {
  // Set before the popup is requested and regardless of whether it opens, so the display counts as
  // done either way.
  isEndGameCrossPromoDisplayed_ = true;
  OpenState<Controller<>>(GuiState::EndGameCrossPromo);
}

}  // namespace tessarel
