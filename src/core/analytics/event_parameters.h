// Parameters of analytics events, as core hands them to the analytics back ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessarel {

/// One parameter's value.
using EventValue = std::variant<std::string, bool, std::int64_t, double>;

/// An event's parameters in the order they were added.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

}  // namespace tessarel
