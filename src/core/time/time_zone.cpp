/*
 * Reads the system's UTC offset through the C library and keeps, behind one mutex, the replacement
 * zone that LocalTimeZone prefers while it is set.
 */
#include "core/time/time_zone.h"

#include <ctime>
#include <mutex>

#include "core/time/date_time.h"

namespace tessarel {
namespace {

// 1970-01-01 in ticks since year 1.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class SystemTimeZone final : public TimeZone {
 public:
  std::int64_t OffsetAtUtc(std::int64_t utcTicks) const override {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    // An instant the C library cannot convert is treated as having no offset from UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
  }
};

struct ZoneState {
  std::mutex mutex;
  std::shared_ptr<const TimeZone> zone;
};

ZoneState& State() {
  static ZoneState state;
  return state;
}

}  // namespace

std::shared_ptr<const TimeZone> LocalTimeZone() {
  static const auto system = std::make_shared<SystemTimeZone>();
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The caller gets shared ownership, so a zone in use stays alive when another thread replaces
  // it.
  if (state.zone) return state.zone;
  return system;
}

void SetLocalTimeZone(std::shared_ptr<const TimeZone> zone) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.zone = std::move(zone);
}

}  // namespace tessarel
