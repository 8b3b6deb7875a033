// Reading a typed answer as a whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessarel {

/// The 32-bit decimal integer `text` holds (sign and surrounding white space allowed); otherwise nothing, with the
/// reason in `reason`.
std::optional<std::int32_t> ReadTypedNumber(const std::string& text, std::string& reason);

}  // namespace tessarel
