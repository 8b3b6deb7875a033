// Analytics event parameters: values that keep their exact kind, in the order they were added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessarel {

/// A member of an enumeration, sent by its name where a back end sends text.
struct AnalyticsEnum {
  std::string name;
  std::int32_t value = 0;
};

/// One parameter value; std::monostate is a missing value.
using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t,
                                    float, double, std::string, AnalyticsEnum>;

/// A parameter table in insertion order; a name may appear twice.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// An optional table: none means "no parameters", which some back ends send differently from an empty table.
using OptionalParameters = std::optional<AnalyticsParameters>;

/// The value as text (numbers in the invariant culture, flags "True"/"False", an enumeration member by name); empty
/// for a missing value.
std::string AnalyticsText(const AnalyticsValue& value);

}  // namespace tessarel
