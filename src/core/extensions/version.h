// Version numbers as the app writes them: two to four non-negative whole numbers joined by "." ("2.1.3").
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

class Version {
 public:
  /// The version written in `text`: two to four parts of decimal digits, each fitting a 32-bit integer, with nothing
  /// else around them. Nothing for any other text ("2", "2.1b", " 2.1", "1.2.3.4.5").
  static std::optional<Version> Parse(std::string_view text);

  /// The parts joined by ".", with no leading zeros ("02.1" reads back as "2.1").
  std::string ToString() const;
  const std::vector<int>& Parts() const { return parts_; }

  /// Part by part; a missing part counts lower than any present one, so 1.2 < 1.2.0 < 1.2.1.
  std::strong_ordering operator<=>(const Version& other) const;
  bool operator==(const Version& other) const = default;

 private:
  explicit Version(std::vector<int> parts) : parts_(std::move(parts)) {}
  std::vector<int> parts_;
};

}  // namespace tessarel
