/*
 * Parses into 64 bits first, so a number just outside the 32-bit range is still read and can be
 * refused with its own reason; on success `reason` is left untouched.
 */
#include "app/levels/typed_number.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tessarel {

std::optional<std::int32_t> ReadTypedNumber(const std::string& text, std::string& reason) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a valid
  // number.
  errno = 0;
  const long long parsed = std::strtoll(begin, &end, 10);
  while (end && *end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == begin || !end || *end != '\0') {
    reason = "Input string was not in a correct format.";
    return std::nullopt;
  }
  if (errno == ERANGE || parsed < std::numeric_limits<std::int32_t>::min() ||
      parsed > std::numeric_limits<std::int32_t>::max()) {
    reason = "Value was either too large or too small for an Int32.";
    return std::nullopt;
  }
  return static_cast<std::int32_t>(parsed);
}

}  // namespace tessarel
