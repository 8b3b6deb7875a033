// Fills in what the profile and the settings screen ask of the app shell, before the first scene.
#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_remote_config.h"
#include "app/screens/win/reward_animation.h"
#include "app/startup/app_manager.h"
#include "app/startup/game_initialize_manager.h"
#include "commerce/subscription_controller.h"
#include "core/runtime/load_hooks.h"
#include "device/screens/settings_screen.h"
#include "meta/phase_helpers.h"
#include "profile/profile_hooks.h"
#include "profile/profile_manager.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

namespace {

// Fills the profile's hooks with lambdas that reach the app's managers. Instances are looked up
// when a hook is called rather than captured here, since this runs before the first scene and an
// instance may appear or go later.
void WireProfile() {
  ProfileHooks& hooks = ProfileHooks::Get();
  hooks.customProcessCompleted = [](const std::string& name, InitializationResult result, double seconds) {
    if (auto* start = GameInitializeManager::Instance())
      start->OnCustomProcessInitializationCompleted(name, result, seconds);
  };
  hooks.isOnline = [] { return AppManager::IsOnline(); };
  hooks.profileSaveEnabled = [] { return RemoteConfigManager::FirebaseConfig().ProfileSaveEnabled; };
  hooks.getLevelList = [] { return RemoteConfigManager::GetLevelList(); };
  hooks.getQuestionId = [](int level) {
    // Passed only because the call takes an int by this position; its value is not read here.
    int unused = 0;
    return RemoteConfigManager::LevelConfig().GetQuestionId(level, unused, false);
  };
  hooks.gameManagerIsReady = [] { return GameManager::IsReady; };
  hooks.onGameManagerReady = [](std::function<void()> handler) {
    // The handler is only added to the event. Whether the game manager is ready already is not
    // checked here; that is what gameManagerIsReady answers.
    if (handler) GameManager::OnReady.Add(std::move(handler));
  };
  hooks.onUserImportFromCloud = [](UserModelPtr merged) {
    if (auto* game = GameManager::Instance()) game->OnUserImportFromCloud(std::move(merged));
  };
  FirebaseRemoteConfig::isSubscriptionActive = [] { return IsSubscriptionActive(); };
}

void WireSettings() {
  SettingsActions& actions = SettingsController::Actions();
  actions.returnToMap = [] {
    // The interstitial is requested before the map is shown, and a missing ads manager does not
    // keep the player from returning.
    if (auto* ads = AdsManager::Instance()) ads->WatchInterstitial(IntersType::Settings);
    if (auto* ui = UIManager::Instance()) ui->ReturnToMap();
  };
  actions.openShop = [] {
    // The head state is read before the switch to the shop, because it tells whether the settings
    // were opened from a game or from the map.
    AnalyticsManager::OnShopButtonClick(
        UIManager::CurrentHeadState() == HeadGuiState::GamePlay ? ShopVariant::GameSettings : ShopVariant::MapSettings);
    if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Shop);
  };
  actions.openLanguage = [] {
    if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Language);
  };
  actions.openConsentForm = [] { DataUsageConsentManager::ShowConsentFormInSettings(); };
  actions.isConsentEverRequired = [] { return DataUsageConsentManager::IsCmpEverRequired(); };
  actions.grantReward = [](const std::string& currency, int amount) {
    if (auto* profile = ProfileManager::Instance()) profile->AddToInventory(currency, amount);
    // The fly-in is only a show: the coins are already granted when it cannot open.
    if (auto* ui = UIManager::Instance()) {
      // Only a RewardAnimationController can take the amount, so a null result or another type of
      // screen just skips the animation.
      if (auto* flyIn = dynamic_cast<RewardAnimationController*>(ui->SetGuiState(GuiState::RewardAnimation))) {
        flyIn->Initialize(amount);
      }
    }
  };
  actions.testUserId = []() -> std::optional<std::string> {
    // The start-up manager sets this flag once the device's ad id is found in the testers list.
    // Until then, or while no user is loaded, the settings get no id.
    if (!GameInitializeManager::IsAdTestUser) return std::nullopt;
    const auto* profile = ProfileManager::Instance();
    if (!profile || !profile->CurrentUser()) return std::nullopt;
    return profile->CurrentUser()->UserId;
  };
}

void WireAppShell() {
  WireProfile();
  WireSettings();
}

}  // namespace

// The hooks must be filled before the bootstrap scene runs: AppManager tests
// customProcessCompleted before calling it, so with an empty hook its report of a failed profile
// would be lost without a trace.
TESSAREL_LOAD_HOOK(BeforeFirstScene, WireAppShell);

}  // namespace tessarel
