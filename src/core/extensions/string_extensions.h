// Small text rules shared across the game. Every result is a new text.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace tessarel::StringExtensions {

/// "mm:ss" of a duration in seconds, from its minutes (0-59; hours are dropped) and seconds: 75 gives "01:15".
std::string ConvertToReadableTimeFormat(int seconds);

/// Replaces each accented Vietnamese letter by its plain letter ("đ" by "d", "Ố" by "O"); other text stays.
std::string StripVietnameseAccent(std::string_view text);
std::string Sanitize(std::string_view text);

/// Removes every blank (U+0020); other white space stays.
std::string StripWhiteSpace(std::string_view text);

/// "r,g,b[,...]" in 0-255 as a colour with alpha 1. Throws std::invalid_argument unless the first three parts are
/// numbers.
glm::vec4 ConvertRGBStringToColor(std::string_view text);

/// MD5 of the text's ASCII bytes (a non-ASCII character counts as "?" per UTF-16 unit), as 32 upper-case hex digits.
std::string CalculateMD5Hash(std::string_view text);

/// The text's characters in reverse order. Characters are reversed whole, so letters outside the basic plane survive.
std::string Reverse(std::string_view text);

}  // namespace tessarel::StringExtensions
