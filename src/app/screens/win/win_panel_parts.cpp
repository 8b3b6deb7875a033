/*
 * Drives two pieces of the win page whose labels, button and nodes are bound by name through
 * Describe. Callers push state into the claim group with its setters and get the tap back as an
 * event. The congratulation panel keeps the level it was initialized with, and a thumb stores that
 * level's rating before raising its event. References are tested before use, so a template may
 * leave parts out.
 */
#include "app/screens/win/win_panel_parts.h"

#include <fmt/format.h>

#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/scene/node.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(WinRwClaimController);
TESSAREL_REGISTER(CongratulatePanelController);

void WinRwClaimController::Describe(Type<WinRwClaimController>& type) {
  type.Field("rwRewardText", &WinRwClaimController::rwRewardText);
  type.Field("rwClaimButton", &WinRwClaimController::rwClaimButton);
  type.Field("freeRwClaimBadge", &WinRwClaimController::freeRwClaimBadge);
  type.Field("regularRwClaimBadge", &WinRwClaimController::regularRwClaimBadge);
  type.Field("claimGroup", &WinRwClaimController::claimGroup);
  type.Field("openGiftGroup", &WinRwClaimController::openGiftGroup);
}

void WinRwClaimController::OnCreate() {
  if (rwClaimButton) rwClaimButton->clicked.Add(this, &WinRwClaimController::Clicked);
}

void WinRwClaimController::OnFreeRwClaimEnabledChanged(bool enabled) {
  if (freeRwClaimBadge) freeRwClaimBadge->SetActive(enabled);
  if (regularRwClaimBadge) regularRwClaimBadge->SetActive(!enabled);
}

void WinRwClaimController::SetReward(int reward) {
  if (rwRewardText) rwRewardText->SetText(LocalizationManager::GetFormatted("Win_Reward", "+{0}", reward));
}

void WinRwClaimController::SetInteractable(bool interactable) {
  // True also shows the node, while false only disables the button and leaves the node as it was,
  // so hiding it is up to the caller.
  if (interactable) node().SetActive(true);
  if (rwClaimButton) rwClaimButton->SetInteractable(interactable);
}

void WinRwClaimController::SetActiveGroup(bool isGiftCaseActive) {
  if (claimGroup) claimGroup->SetActive(!isGiftCaseActive);
  if (openGiftGroup) openGiftGroup->SetActive(isGiftCaseActive);
}

void CongratulatePanelController::Describe(Type<CongratulatePanelController>& type) {
  type.Field("congratulateText", &CongratulatePanelController::congratulateText);
  type.Field("_levelIndex", &CongratulatePanelController::_levelIndex);
  type.Operation("ThumbsUpClicked", &CongratulatePanelController::ThumbsUpClicked);
  type.Operation("ThumbsDownClicked", &CongratulatePanelController::ThumbsDownClicked);
}

void CongratulatePanelController::Initialize(const std::string& congratulation, int levelIndex) {
  // Kept because the thumb handlers take no arguments and WriteRated builds its key from this
  // level.
  _levelIndex = levelIndex;
  if (congratulateText) UtilityExtensions::CheckAndFixRTL(*congratulateText, congratulation);
}

std::string CongratulatePanelController::RateKey(int levelIndex) {
  // The number is zero-based and padded to at least three digits: level 1 gives "level_000_rate"
  // and level 1001 gives "level_1000_rate".
  return fmt::format("level_{:03}_rate", levelIndex - 1);
}

void CongratulatePanelController::WriteRated() {
  // With no storage attached the rating is dropped, but the thumb handlers still raise their
  // events.
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), RateKey(_levelIndex), true);
}

void CongratulatePanelController::ThumbsUpClicked() {
  // Stored before the event, so a listener that reads the preference already finds the level
  // rated. Both thumbs store the same true; only the event tells them apart.
  WriteRated();
  OnThumbsUpButtonClick.Raise();
}

void CongratulatePanelController::ThumbsDownClicked() {
  WriteRated();
  OnThumbsDownButtonClick.Raise();
}

}  // namespace tessarel
