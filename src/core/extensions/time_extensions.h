// Random times of day for scheduled events.
#pragma once

#include <cstdint>
#include <functional>

#include "core/time/date_time.h"

namespace tessarel::TimeExtensions {

/// Draws a whole number from 0 to `bound` - 1, uniformly.
using RandomBelow = std::function<std::int64_t(std::int64_t bound)>;

/// A random minute within `dayInterval` days from `now` whose hour lies strictly between `hourStartInterval` and
/// `hourEndInterval`. `startDate` only fixes the window's length; the window always starts at `now` (the game's clock).
/// Throws std::invalid_argument when no minute can qualify (`dayInterval` < 1, or no hour of 0-23 strictly between
/// the bounds) or the window leaves the range of dates.
DateTime GenerateRandomRangeDateUsingHours(const DateTime& startDate, int dayInterval, int hourStartInterval,
                                           int hourEndInterval, const DateTime& now, const RandomBelow& random);

}  // namespace tessarel::TimeExtensions
