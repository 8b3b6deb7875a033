// The steps of the start-up chain, and how the chain reaches the module behind each one.
#pragma once

#include <functional>
#include <optional>

#include "core/modules/initialization_result.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

/// The start-up steps; a failed step writes its number.
enum class ModuleType {
  PlayerDataManager = 0,
  DataUsageConsentManager = 1,
  Sorvane = 2,
  Quillon = 3,
  Garvik = 4,
  Merkan = 5,
  Pellory = 6,
  Tavik = 7,
  PrivacyPolicy = 8,
  Arbeth = 9,
  Strixel = 10,
  Promoter = 11,
  Vibrator = 12,
  Sonvar = 13,
  Facebook = 14,
  Polylo = 15,
};

/// How the chain starts one module and hears its result.
struct StartUpStep {
  std::function<void()> start;
  std::function<void(std::function<void(InitializationResult)>)> whenReady;
  /// Seconds its start-up took.
  std::function<double()> duration;
};

/// The modules of this build, each entered once by type (the module's owner enters it, so the chain includes none of
/// them). A step with no module in the build fails at once, so the chain goes on.
class StartUpSteps {
 public:
  static void Enter(ModuleType type, StartUpStep step);
  /// Takes a module out of the chain (tests, and builds that leave one out).
  static void Remove(ModuleType type);
  static std::optional<StartUpStep> Find(ModuleType type);
};

/// A step over a module that has the usual Instance(), Initialize(), WhenReady() and InitializationDuration().
template <class M>
StartUpStep ModuleStep() {
  return {[] { M::Instance().Initialize(); },
          [](std::function<void(InitializationResult)> callback) { M::Instance().WhenReady(std::move(callback)); },
          [] { return M::Instance().InitializationDuration(); }};
}

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::ModuleType, {tessarel::ModuleType::PlayerDataManager, "PlayerDataManager"},
                    {tessarel::ModuleType::DataUsageConsentManager, "DataUsageConsentManager"},
                    {tessarel::ModuleType::Sorvane, "Sorvane"}, {tessarel::ModuleType::Quillon, "Quillon"},
                    {tessarel::ModuleType::Garvik, "Garvik"}, {tessarel::ModuleType::Merkan, "Merkan"},
                    {tessarel::ModuleType::Pellory, "Pellory"}, {tessarel::ModuleType::Tavik, "Tavik"},
                    {tessarel::ModuleType::PrivacyPolicy, "PrivacyPolicy"}, {tessarel::ModuleType::Arbeth, "Arbeth"},
                    {tessarel::ModuleType::Strixel, "Strixel"}, {tessarel::ModuleType::Promoter, "Promoter"},
                    {tessarel::ModuleType::Vibrator, "Vibrator"}, {tessarel::ModuleType::Sonvar, "Sonvar"},
                    {tessarel::ModuleType::Facebook, "Facebook"}, {tessarel::ModuleType::Polylo, "Polylo"});
