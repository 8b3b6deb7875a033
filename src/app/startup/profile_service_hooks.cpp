// Fills in what the profile asks of the cloud bridge, the map and analytics, before the first scene.
#include "app/gui/ui_manager.h"
#include "core/runtime/load_hooks.h"
#include "meta/main_screen.h"
#include "profile/profile_hooks.h"
#include "services/bridges/sdk_bridges.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

namespace {

void WireProfileServices() {
  ProfileHooks& hooks = ProfileHooks::Get();
  // The anonymous sign-in starts once the cloud SDK's bridge is up, and never when it fails.
  hooks.whenCloudSdkInitialized = [](std::function<void()> callback) {
    XwFirebaseBridge::Instance().WhenInitialized(std::move(callback));
  };
  hooks.updateMap = [] {
    if (auto* ui = UIManager::Instance())
      if (auto* mainScreen = ui->MainScreen()) mainScreen->UpdateMap();
  };
  hooks.customModuleInitialized = [](const std::string& name, double seconds, InitializationResult result) {
    AnalyticsManager::OnCustomModuleInitialization(name, seconds, result);
  };
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, WireProfileServices);

}  // namespace tessarel
