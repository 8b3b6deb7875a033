/*
 * Checks the random date generator, which picks a minute in a window of days starting now and
 * keeps the hour strictly between two limits. The current time and the random source are passed
 * in, so the tests control both.
 */
#include "core/extensions/time_extensions.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace tessarel {
namespace {

// Late in the evening, so the windows run over midnight.
const DateTime kNow = *DateTime::FromCivil({2024, 3, 5, 22, 30, 0, 0}, DateTimeKind::Local);

TEST(TimeExtensions, RandomDateLiesInTheWindowFromNowAndStrictlyBetweenTheHours) {
  std::mt19937_64 engine(7);
  const TimeExtensions::RandomBelow random = [&](std::int64_t bound) {
    // The distribution includes its upper end, while the generator's contract is a number below
    // bound.
    return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(engine);
  };
  const DateTime start{0, DateTimeKind::Unspecified};  // only the window's length counts
  for (int i = 0; i < 200; ++i) {
    const DateTime date = TimeExtensions::GenerateRandomRangeDateUsingHours(start, 2, 9, 12, kNow, random);
    EXPECT_GE(date.ticks, kNow.ticks);
    EXPECT_LT(date.ticks, kNow.ticks + 2 * DateTime::kTicksPerDay);
    EXPECT_TRUE(date.Hour() == 10 || date.Hour() == 11) << date.Hour();
    EXPECT_EQ(date.kind, DateTimeKind::Local);
  }
}

TEST(TimeExtensions, DrawsWholeMinutesOfTheWindow) {
  std::int64_t askedBound = 0;
  // The limits -1 and 24 admit hours 0 to 23, so one day offers 24 * 60 = 1440 minutes, and
  // drawing 90 means now plus 90 minutes.
  const DateTime date = TimeExtensions::GenerateRandomRangeDateUsingHours(
      kNow, 1, -1, 24, kNow, [&](std::int64_t bound) { return askedBound = bound, std::int64_t{90}; });
  EXPECT_EQ(askedBound, 1440);
  EXPECT_EQ(date.ticks, kNow.ticks + 90 * DateTime::kTicksPerMinute);
}

TEST(TimeExtensions, EmptyWindowIsAnArgumentError) {
  const auto never = [](std::int64_t) -> std::int64_t { throw std::logic_error("drew from an empty window"); };
  // Days, lower hour, upper hour. No days, or no whole hour from 0 to 23 strictly between the
  // limits, leaves nothing to draw: 10 and 11 have none between them, nor do 23 and 30.
  const int cases[][3] = {{0, 1, 20}, {1, 10, 11}, {1, 10, 10}, {2, 23, 30}, {1, -5, 0}};
  for (const auto& c : cases) {
    EXPECT_THROW(TimeExtensions::GenerateRandomRangeDateUsingHours(kNow, c[0], c[1], c[2], kNow, never),
                 std::invalid_argument)
        << c[0] << " " << c[1] << " " << c[2];
  }
}

}  // namespace
}  // namespace tessarel
