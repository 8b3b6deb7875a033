/*
 * Fills a buffer from OpenSSL's generator, whose int count limits the size; a count of zero
 * returns empty without calling it.
 */
#include "engine/crypto/random_bytes.h"

#include <openssl/rand.h>

#include <limits>

#include "engine/crypto/crypto_error.h"

namespace tessarel {

Bytes RandomBytes(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw CryptoError("Random: too many bytes");
  Bytes bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw CryptoError("Random: the strong generator failed");
  }
  return bytes;
}

}  // namespace tessarel
