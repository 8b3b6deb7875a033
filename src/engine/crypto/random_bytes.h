// Cryptographically strong random bytes.
#pragma once

#include <cstddef>

#include "engine/crypto/bytes.h"

namespace tessarel {

/// `count` bytes from the system's strong generator. Throws CryptoError when it cannot deliver them.
Bytes RandomBytes(std::size_t count);

}  // namespace tessarel
