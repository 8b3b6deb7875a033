// Plugs the analytics back ends into the core level kit's level events.
#include "core/levels/level_utility.h"
#include "core/runtime/load_hooks.h"
#include "services/analytics/quillon.h"

namespace tessarel {

namespace {

// Rebuilds the level kit's parameters as analytics parameters in the same order. Each alternative
// the source variant can hold must convert to an analytics value, or the visit does not compile.
AnalyticsParameters Converted(const EventParameters& parameters) {
  AnalyticsParameters converted;
  for (const auto& [name, value] : parameters)
    std::visit([&, &name = name](const auto& v) { converted.emplace_back(name, v); }, value);
  return converted;
}

// The lambdas look up their back end at each call, so this hook may run before the back ends
// register. A lookup that gives null drops the event.
void LinkLevelAnalytics() {
  LevelAnalytics analytics;
  analytics.levelEventName = [](std::uint64_t level, std::string_view eventType) {
    return QuillonUtility::GetLevelEventName(level, eventType);
  };
  // Custom level events go to the attribution back end, while level up, start and end go to the
  // app analytics one.
  analytics.sendCustom = [](const std::string& eventName) {
    if (auto* attribution = Quillon::Service<IAdjustAnalyticsService>())
      attribution->SendCustom(eventName, std::nullopt);
  };
  analytics.sendLevelUp = [](std::uint64_t level, const EventParameters& extra) {
    if (auto* app = Quillon::Service<IFirebaseAnalyticsService>())
      app->SendLevelUp(static_cast<std::int64_t>(level), Converted(extra));
  };
  analytics.sendLevelStart = [](const std::string& levelName, const EventParameters& extra) {
    if (auto* app = Quillon::Service<IFirebaseAnalyticsService>()) app->SendLevelStart(levelName, Converted(extra));
  };
  analytics.sendLevelEnd = [](const std::string& levelName, bool success, const EventParameters& extra) {
    if (auto* app = Quillon::Service<IFirebaseAnalyticsService>())
      app->SendLevelEnd(levelName, success, Converted(extra));
  };
  LevelUtility::SetAnalytics(std::move(analytics));
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, LinkLevelAnalytics);

}  // namespace tessarel
