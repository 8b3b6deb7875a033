/*
 * Rewrites, parses and hashes short texts. Accent replacement and reversal work on whole code
 * points, going from UTF-8 to UTF-32 and back, while the hash counts UTF-16 units. The accent
 * table is built once from kVietnameseSigns and only read afterwards. Colour parsing splits at
 * commas and hands the first three parts to ParseComponent, whose exception reaches the caller.
 */
#include "core/extensions/string_extensions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/extensions/utf16.h"
#include "engine/crypto/digest.h"
#include "engine/text/format.h"

namespace tessarel::StringExtensions {
namespace {

// Entry 0 holds the plain letters; entry i lists the accented letters that become letter i-1 of entry 0.
constexpr std::array<std::string_view, 15> kVietnameseSigns = {
    "aAeEoOuUiIdDyY",
    "áàạảãâấầậẩẫăắằặẳẵ",
    "ÁÀẠẢÃÂẤẦẬẨẪĂẮẰẶẲẴ",
    "éèẹẻẽêếềệểễ",
    "ÉÈẸẺẼÊẾỀỆỂỄ",
    "óòọỏõôốồộổỗơớờợởỡ",
    "ÓÒỌỎÕÔỐỒỘỔỖƠỚỜỢỞỠ",
    "úùụủũưứừựửữ",
    "ÚÙỤỦŨƯỨỪỰỬỮ",
    "íìịỉĩ",
    "ÍÌỊỈĨ",
    "đ",
    "Đ",
    "ýỳỵỷỹ",
    "ÝỲỴỶỸ",
};

const std::unordered_map<char32_t, char32_t>& AccentTable() {
  // Initialized on the first call; the language makes that initialization thread-safe.
  static const auto table = [] {
    std::unordered_map<char32_t, char32_t> map;
    for (std::size_t i = 1; i < kVietnameseSigns.size(); ++i) {
      // Entry 0 is plain ASCII, so a byte index into it is also a letter index: entry 14 maps to
      // index 13, "Y". The order of the entries must stay in step with those letters.
      for (char32_t letter : ToCodePoints(kVietnameseSigns[i])) map.emplace(letter, kVietnameseSigns[0][i - 1]);
    }
    return map;
  }();
  return table;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

float ParseComponent(std::string_view part) {
  part = Trimmed(part);
  // from_chars refuses a leading plus, so "+5" is read from its "5".
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) {
    throw std::invalid_argument("not a colour component: \"" + std::string(part) + "\"");
  }
  return value;
}

}  // namespace

std::string ConvertToReadableTimeFormat(int seconds) {
  // The second % 60 drops the hours: 3675 seconds are 61 minutes and 15 seconds, shown as "01:15".
  return Format("{0:D2}:{1:D2}", seconds / 60 % 60, seconds % 60);
}

std::string StripVietnameseAccent(std::string_view text) {
  std::u32string letters = ToCodePoints(text);
  const auto& table = AccentTable();
  for (char32_t& letter : letters) {
    if (const auto it = table.find(letter); it != table.end()) letter = it->second;
  }
  return ToUtf8(letters);
}

std::string Sanitize(std::string_view text) { return StripVietnameseAccent(text); }

std::string StripWhiteSpace(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

glm::vec4 ConvertRGBStringToColor(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    // The last part runs to the end of the text, so "1,2," has an empty third part, which
    // ParseComponent then rejects.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3) throw std::invalid_argument("a colour needs three parts: \"" + std::string(text) + "\"");
  // Parts after the third are not parsed, so "255,0,0,x" still gives red.
  return {ParseComponent(parts[0]) / 255.0f, ParseComponent(parts[1]) / 255.0f, ParseComponent(parts[2]) / 255.0f,
          1.0f};
}

std::string CalculateMD5Hash(std::string_view text) {
  std::vector<std::uint8_t> ascii;
  // A character outside the basic plane takes two units and so adds two question marks.
  for (char16_t unit : ToUtf16(text)) ascii.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?');
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (std::uint8_t b : Md5(ascii)) {
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 0xF]);
  }
  return hex;
}

std::string Reverse(std::string_view text) {
  std::u32string letters = ToCodePoints(text);
  // Reversing the UTF-8 bytes instead would break every multi-byte character.
  std::reverse(letters.begin(), letters.end());
  return ToUtf8(letters);
}

}  // namespace tessarel::StringExtensions
