// Composite formatting of texts: "{0}" placeholders filled with values, with the number forms players and logs see.
//
// A placeholder is "{index[,width][:format]}"; "{{" and "}}" stand for braces. Defaults: integers in decimal, booleans
// as "True"/"False", doubles and floats in their shortest round-trip form ("7", "0.1", "1E+15", "1E-05"). Number
// formats: "D<n>" (integers, at least n digits), "G<n>" (n significant digits, shortest when n is absent), "F<n>" and
// "N<n>" (n decimals, default 2; N groups thousands with ","), "E<n>" (scientific, default 6) and digit patterns of
// "0", "#", "," and "." such as "0000" or "0.00". Rounding is half away from zero on the exact value. Texts and
// booleans ignore the format. Digits and separators are the same on every device.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace tessarel {

/// A format text with a bad brace, a placeholder index past the values, or a number format that does not apply.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One value to put into a format.
class FormatArg {
 public:
  using Value = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string>;

  FormatArg(bool value) : value_(value) {}
  template <std::signed_integral I>
  requires(!std::same_as<I, char>) FormatArg(I value) : value_(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral U>
  requires(!std::same_as<U, bool> && !std::same_as<U, char>) FormatArg(U value)
      : value_(static_cast<std::uint64_t>(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
  FormatArg(const std::string& value) : value_(value) {}
  FormatArg(std::string&& value) : value_(std::move(value)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

/// Fills the placeholders of `format` with `args`. Throws FormatError on a bad format.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

/// FormatComposite with the values given in place.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> values{FormatArg(args)...};
  return FormatComposite(format, values);
}

/// One value in the given number format ("" for the default form). Throws FormatError when the format does not apply.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

}  // namespace tessarel
