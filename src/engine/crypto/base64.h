// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/bytes.h"

namespace tessarel {

std::string Base64Encode(ByteView data);

/// Decodes `text`, which must be a whole number of four-character groups of the standard alphabet with at most two "="
/// at the very end. Throws CryptoError otherwise.
Bytes Base64Decode(std::string_view text);

}  // namespace tessarel
