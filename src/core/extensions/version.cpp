/*
 * Parses dotted version texts into numbers and orders them part by part. Parse checks each part
 * and the count before it constructs a Version, and the comparison relies on that limit of four
 * parts.
 */
#include "core/extensions/version.h"

#include <charconv>

namespace tessarel {

std::optional<Version> Version::Parse(std::string_view text) {
  std::vector<int> parts;
  while (true) {
    const std::size_t dot = text.find('.');
    // Without a dot, npos makes this the whole rest. A trailing dot, as in "2.1.", leaves an empty
    // part, which is refused below.
    const std::string_view part = text.substr(0, dot);
    int value = 0;
    const char* end = part.data() + part.size();
    // Digits only: from_chars alone would take a leading minus sign.
    if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return Version(std::move(parts));
}

std::string Version::ToString() const {
  std::string text;
  for (std::size_t i = 0; i < parts_.size(); ++i) text += (i ? "." : "") + std::to_string(parts_[i]);
  return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
  for (std::size_t i = 0; i < 4; ++i) {
    // Parsed parts are at least 0, so -1 ranks below them: 1.2 against 1.2.0 is decided at the
    // third part.
    const int mine = i < parts_.size() ? parts_[i] : -1;
    const int theirs = i < other.parts_.size() ? other.parts_[i] : -1;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

}  // namespace tessarel
