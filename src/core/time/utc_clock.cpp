/*
 * Gives the current UTC date from a replaceable source, falling back to the system clock while
 * that source is empty.
 */
#include "core/time/utc_clock.h"

#include <chrono>

namespace tessarel {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::function<DateTime()>& Source() {
  static std::function<DateTime()> source;
  return source;
}

DateTime SystemNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // Counts in units of 100 nanoseconds, the tick of DateTime: one second after the epoch adds
  // 10'000'000.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
  return {kUnixEpochTicks + ticks.count(), DateTimeKind::Utc};
}

}  // namespace

DateTime UtcNow() { return Source() ? Source()() : SystemNow(); }

void SetUtcNowSource(std::function<DateTime()> source) { Source() = std::move(source); }

}  // namespace tessarel
