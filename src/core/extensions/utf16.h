// Conversion between the UTF-8 texts the game keeps and the UTF-16 code units some text rules are defined on.
#pragma once

#include <string>
#include <string_view>

namespace tessarel {

/// Malformed UTF-8 becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::u32string ToCodePoints(std::string_view text);

}  // namespace tessarel
