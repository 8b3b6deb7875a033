// The device's time zone, as local dates need it.
#pragma once

#include <cstdint>
#include <memory>

namespace tessarel {

/// How far local time is ahead of UTC.
class TimeZone {
 public:
  virtual ~TimeZone() = default;

  /// The offset in ticks in force at the UTC instant `utcTicks`.
  virtual std::int64_t OffsetAtUtc(std::int64_t utcTicks) const = 0;

  /// The offset in force at the local time `localTicks`; for a time a clock change makes ambiguous, either is taken.
  std::int64_t OffsetAtLocal(std::int64_t localTicks) const {
    const std::int64_t guess = OffsetAtUtc(localTicks);
    return OffsetAtUtc(localTicks - guess);
  }
};

/// A zone with one offset all year.
class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(std::int64_t offsetTicks) : offset_(offsetTicks) {}
  std::int64_t OffsetAtUtc(std::int64_t) const override { return offset_; }

 private:
  std::int64_t offset_;
};

/// The zone local dates use: the system's unless replaced (the driver and tests fix one, so runs repeat).
std::shared_ptr<const TimeZone> LocalTimeZone();

/// Replaces the zone; nullptr restores the system's.
void SetLocalTimeZone(std::shared_ptr<const TimeZone> zone);

}  // namespace tessarel
