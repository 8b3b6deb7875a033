/*
 * Turns an analytics value into text by visiting its variant and choosing a branch at compile time
 * from the exact kind held.
 */
#include "services/analytics/analytics_value.h"

#include <fmt/format.h>

namespace tessarel {

std::string AnalyticsText(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, AnalyticsEnum>) {
          return v.name;
        } else {
          // A float is formatted as a float, not widened first, so 0.1f gives "0.1".
          return fmt::format("{}", v);
        }
      },
      value);
}

}  // namespace tessarel
