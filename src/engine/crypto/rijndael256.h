// Rijndael with a 256-bit block and a 256-bit key, in cipher-block chaining with PKCS#7 padding.
//
// The block is 32 bytes, not the 16 bytes of AES; records made with it can only be read with it.
#pragma once

#include <cstddef>

#include "engine/crypto/bytes.h"

namespace tessarel {

inline constexpr std::size_t kRijndael256BlockSize = 32;
inline constexpr std::size_t kRijndael256KeySize = 32;

/// Pads `plain` with 1 to 32 bytes (PKCS#7) and enciphers it. `key` and `iv` must be 32 bytes each; throws CryptoError
/// otherwise or when the library fails.
Bytes Rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plain);

/// Deciphers `cipher` and checks and strips the padding. Throws CryptoError when `cipher` is empty or not a whole
/// number of blocks, when the padding is wrong, or when `key` or `iv` has the wrong size.
Bytes Rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace tessarel
