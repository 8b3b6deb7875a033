/*
 * Keeps the table that maps each start-up step to the functions that start its module, report its
 * result and give its duration. Enter, Remove and Find all go through one shared map, which is
 * filled with the built-in modules on first use. Types left out of that filling, such as Strixel,
 * are found only after Enter has added them.
 */
#include "app/startup/start_up_steps.h"

#include <map>

#include "core/player/player_data_manager.h"
#include "device/haptics/vibrator.h"
#include "profile/inventory/pellory.h"
#include "services/analytics/quillon.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/privacy/privacy_policy.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

namespace {

std::map<ModuleType, StartUpStep>& Steps() {
  // The filling runs once, so a removed step stays out until it is entered again.
  static std::map<ModuleType, StartUpStep> steps = [] {
    std::map<ModuleType, StartUpStep> made;
    made[ModuleType::Sorvane] = ModuleStep<Sorvane>();
    made[ModuleType::DataUsageConsentManager] = ModuleStep<DataUsageConsentManager>();
    made[ModuleType::Quillon] = ModuleStep<Quillon>();
    made[ModuleType::Pellory] = ModuleStep<Pellory>();
    made[ModuleType::PrivacyPolicy] = ModuleStep<PrivacyPolicy>();
    made[ModuleType::Vibrator] = ModuleStep<Vibrator>();
    // Player data reports no duration of its own: the chain measures it.
    made[ModuleType::PlayerDataManager] = {[] { PlayerDataManager::Instance().Initialize(); },
                                           [](std::function<void(InitializationResult)> callback) {
                                             PlayerDataManager::Instance().WhenReady(std::move(callback));
                                           },
                                           [] { return 0.0; }};
    return made;
  }();
  return steps;
}

}  // namespace

void StartUpSteps::Enter(ModuleType type, StartUpStep step) { Steps()[type] = std::move(step); }

void StartUpSteps::Remove(ModuleType type) { Steps().erase(type); }

std::optional<StartUpStep> StartUpSteps::Find(ModuleType type) {
  auto it = Steps().find(type);
  if (it == Steps().end()) return std::nullopt;
  // Returns a copy, so a caller's step stays usable even if the entry is later replaced or
  // removed.
  return it->second;
}

}  // namespace tessarel
