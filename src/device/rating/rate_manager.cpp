/*
 * Keeps the rating flags in the preferences and passes rating requests on to analytics, Arbeth and
 * the consent manager. The flags live in the app storage, so without it reads give false and
 * writes are dropped. A load hook gives the settings screen the action that marks its rate button
 * as used, before the first scene.
 */
#include "device/rating/rate_manager.h"

#include <string>

#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "device/links/data_consent_manager.h"
#include "device/rating/arbeth.h"
#include "device/screens/settings_screen.h"
#include "engine/storage/preferences.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(RateManager);

// The number is appended to the key, so a rate of 5 reads "PlayerPrefKeyRate5". A missing key
// counts as not given.
bool RateManager::IsRateGiven(int rate) {
  return AppStorage::IsAttached() &&
         PreferencesExt::GetBool(AppStorage::preferences(), std::string(PlayerPrefKeyRate) + std::to_string(rate),
                                 false);
}

bool RateManager::IsRateUsClicked() {
  return AppStorage::IsAttached() &&
         PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeyRateUsClicked, false);
}

void RateManager::SetIsRateUsClicked(bool clicked) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeyRateUsClicked, clicked);
  AppStorage::preferences().Flush();
}

void RateManager::OnRateClickInGame(int rate) { AnalyticsManager::OnRateClick(rate); }

void RateManager::CallNativePopup(std::function<void()> onDismiss) { Arbeth::RequestJudgement(std::move(onDismiss)); }

void RateManager::NavigateToStore() { DataConsentManager::NavigateToRatePage(); }

bool RateManager::OnLevelOpen(int, const std::function<void()>&) { return false; }

void RateManager::Initialize(IBaseManagerService*) {}

// There is no start-up work to wait for, so the callback runs within this call; an empty one is
// ignored.
void RateManager::WhenReady(std::function<void(InitializationResult)> callback) {
  if (callback) callback(InitializationResult::Initialized);
}

namespace {

void ConnectSettingsRateButton() {
  SettingsController::Actions().markRateUsClicked = [] { RateManager::SetIsRateUsClicked(true); };
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, ConnectSettingsRateButton);

}  // namespace tessarel
