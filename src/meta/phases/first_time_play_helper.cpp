/*
 * Keeps the first-play flag in the preferences and starts level 1 for a new player. The
 * constructor waits for the profile and raises the flag if it already shows progress;
 * InitiatePhase raises it after asking for the level.
 */
#include "meta/phases/first_time_play_helper.h"

#include "app/levels/level_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "profile/profile_manager.h"

namespace tessarel {

FirstTimePlayHelper::FirstTimePlayHelper() {
  auto* profile = ProfileManager::Instance();
  if (!profile) return;
  // The callback captures nothing and looks the profile up again, so it does not depend on this
  // helper still existing.
  profile->WhenReady([](InitializationResult) {
    const auto* ready = ProfileManager::Instance();
    if (!ready || IsFirstLevelPlayed()) return;
    // An OpenedLevel of 1 is no progress, so the flag stays down.
    if (ready->Get<std::int32_t>("OpenedLevel") > 1) SetIsFirstLevelPlayed(true);
  });
}

bool FirstTimePlayHelper::IsFirstLevelPlayed() {
  return PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeyIsFirstLevelPlayed, false);
}

void FirstTimePlayHelper::SetIsFirstLevelPlayed(bool value) {
  PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeyIsFirstLevelPlayed, value);
}

void FirstTimePlayHelper::InitiatePhase() {
  if (auto* levels = LevelManager::Instance()) levels->PlayLevel(1);
  SetIsFirstLevelPlayed(true);
}

}  // namespace tessarel
