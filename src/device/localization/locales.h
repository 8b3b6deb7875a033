// The languages the game can be offered in: a code and the names of its culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarel {

/// One language as the device knows it: its code ("es"), the English name of its culture ("Spanish") and the culture's
/// name for itself ("español").
struct Locale {
  std::string code;
  std::string name;
  std::string nativeName;

  bool operator==(const Locale&) const = default;
};

/// The culture data of a code; none for a code the device has no culture for.
std::optional<Locale> FindCulture(std::string_view code);

}  // namespace tessarel
