// The cipher of a store's record: salt (32 random bytes), vector (32 random bytes), then the plaintext enciphered with
// Rijndael-256 in CBC mode with PKCS#7 padding, under a key derived by PBKDF2-HMAC-SHA1 (1000 rounds, 32 bytes) from
// the pass phrase and the salt. There is no authentication code; a record can be read only with the pass phrase that
// wrote it.
#pragma once

#include <string_view>

#include "engine/crypto/bytes.h"

namespace tessarel::Encryptor {

inline constexpr std::size_t kSaltSize = 32;
inline constexpr std::size_t kVectorSize = 32;
inline constexpr int kIterations = 1000;

/// Enciphers `plain` under the build's pass phrase with a fresh salt and vector. Throws CryptoError.
Bytes Encrypt(ByteView plain);

/// Deciphers a record under the build's pass phrase: the plaintext followed by zero bytes where the padding was, so
/// the result is as long as the ciphertext. Throws CryptoError for a short record, a bad length or bad padding.
Bytes Decrypt(ByteView record);

/// 32 bytes from the strong generator.
Bytes Generate256BitsOfRandomEntropy();

/// The same steps with every input given, for other pass phrases and fixed salts.
Bytes DeriveKey(std::string_view passphrase, ByteView salt);
Bytes EncryptWith(std::string_view passphrase, ByteView salt, ByteView vector, ByteView plain);
Bytes DecryptWith(std::string_view passphrase, ByteView record);

}  // namespace tessarel::Encryptor
