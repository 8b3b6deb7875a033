/*
 * Turns tick differences into fractional seconds, so a span from 0 to 100 s with one pause from 20
 * to 35 s lasts 85.
 */
#include "core/levels/level_time_stat.h"

namespace tessarel {

double SecondsBetween(const DateTime& from, const DateTime& to) {
  return static_cast<double>(to.ticks - from.ticks) / static_cast<double>(DateTime::kTicksPerSecond);
}

double LevelTimeStat::Duration() const {
  if (!StartTime || !EndTime) return 0;
  double seconds = SecondsBetween(*StartTime, *EndTime);
  for (const auto& [start, end] : PauseIntervals) seconds -= SecondsBetween(start, end);
  return seconds;
}

}  // namespace tessarel
