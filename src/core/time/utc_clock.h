// The current date and time, for code that stamps or measures with dates.
#pragma once

#include <functional>

#include "core/time/date_time.h"

namespace tessarel {

/// Now in UTC. The system clock unless a source is set: the driver and tests set one, so that runs repeat.
DateTime UtcNow();

/// Replaces the source of UtcNow; an empty function restores the system clock.
void SetUtcNowSource(std::function<DateTime()> source);

}  // namespace tessarel
