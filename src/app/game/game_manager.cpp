#include "app/game/game_manager.h"

#include <optional>

#include "app/levels/level_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/time/utc_clock.h"
#include "engine/platform/clock.h"
#include "engine/storage/preferences.h"

namespace tessarel {

TESSAREL_REGISTER(GameManager);

void GameManager::Describe(Type<GameManager>&) {}

void GameManager::OnCreate() {
  OnReady.Raise();
  IsReady = true;
  SetFirstLoginDateTime(Now());
}

void GameManager::Success() {
  if (auto* levels = LevelManager::Instance()) levels->WinLevel(0);
}

void GameManager::Failure() {
  if (auto* levels = LevelManager::Instance()) levels->FailLevel();
}

DateTime GameManager::Now() {
  // The date is taken once; after that only the real-time clock moves it, so a change of the device's date or time
  // zone during the run cannot shift timed rewards.
  static std::optional<DateTime> start;
  static double startSeconds = 0;
  if (!start) {
    start = UtcNow();
    startSeconds = Clock().unscaledTime;
  }
  const auto elapsed = static_cast<std::int64_t>((Clock().unscaledTime - startSeconds) * 10'000'000.0);
  return start->Add(TimeSpan{elapsed}).value_or(*start).ToLocal();
}

DateTime GameManager::FirstLoginDateTime() {
  auto& preferences = AppStorage::preferences();
  if (!preferences.Has(PlayerPrefFirstLoginTime)) PreferencesExt::SetDate(preferences, PlayerPrefFirstLoginTime, Now());
  return PreferencesExt::GetDate(preferences, PlayerPrefFirstLoginTime, Now());
}

void GameManager::SetFirstLoginDateTime(const DateTime& value) {
  if (!AppStorage::IsAttached()) return;
  auto& preferences = AppStorage::preferences();
  if (!preferences.Has(PlayerPrefFirstLoginTime)) PreferencesExt::SetDate(preferences, PlayerPrefFirstLoginTime, value);
}

}  // namespace tessarel
