/*
 * Derives a key with OpenSSL's PBKDF2 after checking that the arguments fit its interface.
 */
#include "engine/crypto/key_derivation.h"

#include <openssl/evp.h>

#include <limits>

#include "engine/crypto/crypto_error.h"

namespace tessarel {

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  constexpr std::size_t kIntMax = std::numeric_limits<int>::max();
  // The library takes int lengths; without this check the casts below could turn a large size into
  // a negative or shortened one.
  if (iterations < 1 || password.size() > kIntMax || salt.size() > kIntMax || length > kIntMax) {
    throw CryptoError("PBKDF2: argument out of range");
  }
  Bytes key(length);
  const int ok =
      PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length), key.data());
  if (ok != 1) throw CryptoError("PBKDF2: key derivation failed");
  return key;
}

}  // namespace tessarel
