// What the level kit sends to the analytics back ends. Analytics sits above core, so it plugs itself in here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/analytics/event_parameters.h"

namespace tessarel {

/// Each hook stands for one back end's call; an empty hook is a back end that is not registered, and is skipped.
struct LevelAnalytics {
  /// The name of a level event of a type ("up", "start", "complete", "fail"); when empty, "level", the number, "_" and
  /// the type ("level12_start").
  std::function<std::string(std::uint64_t level, std::string_view eventType)> levelEventName;
  /// The attribution back end's custom event, sent without parameters.
  std::function<void(const std::string& eventName)> sendCustom;
  /// The app-analytics back end's standard level-up, level-start and level-end events.
  std::function<void(std::uint64_t level, const EventParameters& extra)> sendLevelUp;
  std::function<void(const std::string& levelName, const EventParameters& extra)> sendLevelStart;
  std::function<void(const std::string& levelName, bool success, const EventParameters& extra)> sendLevelEnd;
};

}  // namespace tessarel
