// Password-based key derivation.
#pragma once

#include <cstddef>

#include "engine/crypto/bytes.h"

namespace tessarel {

/// PBKDF2 (RFC 8018) with HMAC-SHA1 as the pseudo-random function. Returns `length` bytes; throws CryptoError when the
/// library fails.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

}  // namespace tessarel
