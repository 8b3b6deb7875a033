/*
 * Picks a date by rejection sampling: draw a random minute offset, add it to now, and keep the
 * result only if its hour fits. The checks before the loop ensure that some hour can qualify.
 */
#include "core/extensions/time_extensions.h"

#include <algorithm>
#include <stdexcept>

namespace tessarel::TimeExtensions {

DateTime GenerateRandomRangeDateUsingHours(const DateTime& startDate, int dayInterval, int hourStartInterval,
                                           int hourEndInterval, const DateTime& now, const RandomBelow& random) {
  // An empty window would otherwise be searched for ever.
  const int firstHour = std::max(hourStartInterval + 1, 0);
  // Both bounds are exclusive: 8 and 10 leave just hour 9, whereas 8 and 9 give 9 as first hour
  // and 8 as last, which throws.
  const int lastHour = std::min(hourEndInterval - 1, 23);
  if (dayInterval < 1 || firstHour > lastHour) {
    throw std::invalid_argument("no time of day lies in the window of " + std::to_string(dayInterval) +
                                " days between hours " + std::to_string(hourStartInterval) + " and " +
                                std::to_string(hourEndInterval));
  }
  const auto end = startDate.Add(TimeSpan{dayInterval * DateTime::kTicksPerDay});
  if (!end) throw std::invalid_argument("the window leaves the range of dates");
  // One day gives 1440 minutes, enough to reach every hour whatever time now has.
  const std::int64_t minutes = (end->ticks - startDate.ticks) / DateTime::kTicksPerMinute;
  while (true) {
    const std::int64_t m = random(minutes);
    const auto candidate = now.Add(TimeSpan{m * DateTime::kTicksPerMinute});
    // now may be later than startDate, so this addition can fail although the one above succeeded.
    if (!candidate) throw std::invalid_argument("the window leaves the range of dates");
    const int hour = candidate->Hour();
    if (hourStartInterval < hour && hour < hourEndInterval) return *candidate;
  }
}

}  // namespace tessarel::TimeExtensions
