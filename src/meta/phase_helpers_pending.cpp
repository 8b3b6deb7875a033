/*
 * Supplies bodies for the map-phase helpers, a number of them empty, so those phases pass without
 * effect. State moves in three places: the first-play flag goes through the preferences,
 * newLevelOpened_ is raised by its trigger and lowered by its phase, and a pending user is handed
 * to the profile manager.
 */
#include "app/levels/level_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "meta/phase_helpers.h"
#include "profile/profile_manager.h"

namespace tessarel {

namespace {
constexpr const char* PlayerPrefKeyIsFirstLevelPlayed = "PlayerPrefKeyIsFirstLevelPlayed";
}

bool DailyBonusHelper::IsDailyBonusReady() const { return false; }
bool DailyBonusHelper::IsDailyMissedRewardReadyToOffer() const { return false; }
void DailyBonusHelper::InitiateDailyBonusPhase() {}
void DailyBonusHelper::InitiateDailyMissedRewardPhase() {}

// A missing key reads as false, so a fresh install counts as not having played.
bool FirstTimePlayHelper::IsFirstLevelPlayed() const {
  return PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeyIsFirstLevelPlayed, false);
}

void FirstTimePlayHelper::InitiatePhase() {
  if (auto* levels = LevelManager::Instance()) levels->PlayLevel(1);
  PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeyIsFirstLevelPlayed, true);
}

// Both arguments are ignored; the call leaves just the flag, which stays up until
// InitiateNewLevelOpenPhase lowers it.
void MapAdvanceHelper::TriggerNewLevelOpen(int, bool) { newLevelOpened_ = true; }
void MapAdvanceHelper::TriggerNewProdigy(const MapCharacterInfo&) {}
void MapAdvanceHelper::TriggerGiftPhase(const Gift&, int) {}
void MapAdvanceHelper::TriggerLuckyWheel(int) {}
void MapAdvanceHelper::TriggerBonusLevelUnlocked() {}
void MapAdvanceHelper::TriggerAllLevelsFinished() {}
void MapAdvanceHelper::InitiateProdigyPhase() {}
void MapAdvanceHelper::InitiateLuckyWheelPhase() {}
void MapAdvanceHelper::InitiateGiftBoxPhase() {}
void MapAdvanceHelper::InitiateBonusLevelUnlockPhase() {}
void MapAdvanceHelper::InitiateNewLevelOpenPhase() { newLevelOpened_ = false; }
void MapAdvanceHelper::InitiateEndGameCrossPromoPhase() {}

void LeaderBoardHelper::CheckForLeaderBoardCase(int) {}
void LeaderBoardHelper::InitiateLeaderBoard() {}

void ProfileUpdateHelper::InitiatePhase() {
  auto user = std::move(pending_);
  // Emptied before the import, so a repeated run finds null and imports nothing.
  pending_ = nullptr;
  if (auto* profile = ProfileManager::Instance(); profile && user) profile->SetImportedUser(user);
}

}  // namespace tessarel
