// How the bootstrap reports one module's start-up to analytics.
#pragma once

#include <string>

#include "core/analytics/event_parameters.h"

namespace tessarel {

struct ModuleInitializationData {
  /// The module or process name.
  std::string Name;
  /// The result's name, or a list of failure codes.
  std::string Result;
  /// Seconds.
  double Duration = 0;

  /// Name + "_Initialization".
  std::string EventName() const { return Name + "_Initialization"; }
  /// "InitializationResult" = Result (text), then "Duration" = Duration (double).
  EventParameters Parameters() const { return {{"InitializationResult", Result}, {"Duration", Duration}}; }
};

}  // namespace tessarel
