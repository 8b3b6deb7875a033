// How long a level was played, less the time the app spent paused.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/time/date_time.h"

namespace tessarel {

struct LevelTimeStat {
  std::optional<DateTime> StartTime;
  std::optional<DateTime> EndTime;
  /// (start, end) of each pause, in order.
  std::vector<std::pair<DateTime, DateTime>> PauseIntervals;

  /// 0 while either end is missing; otherwise the seconds from start to end less the seconds of every pause.
  double Duration() const;
};

/// Seconds from `from` to `to`.
double SecondsBetween(const DateTime& from, const DateTime& to);

}  // namespace tessarel
