/*
 * Computes the digest with OpenSSL in one call and throws unless exactly the 16 expected bytes
 * were written.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>

#include "engine/crypto/crypto_error.h"

namespace tessarel {

Md5Digest Md5(ByteView data) {
  Md5Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size()) {
    throw CryptoError("MD5 failed");
  }
  return digest;
}

}  // namespace tessarel
