/*
 * Enciphers and deciphers with libmcrypt, which supplies the 32-byte block. Both directions copy
 * their input and run it through Transform in place; the padding is added before and removed
 * after, since the library handles whole blocks only.
 */
#include "engine/crypto/rijndael256.h"

#include <mcrypt.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/crypto/crypto_error.h"

namespace tessarel {
namespace {

struct ModuleCloser {
  void operator()(CRYPT_STREAM* td) const { mcrypt_module_close(td); }
};

// Runs the cipher over `data` in place; `data` is a whole number of blocks.
void Transform(ByteView key, ByteView iv, Bytes& data, bool encrypt) {
  if (key.size() != kRijndael256KeySize || iv.size() != kRijndael256BlockSize) {
    throw CryptoError("Rijndael-256: the key and the vector must be 32 bytes");
  }
  char algorithm[] = "rijndael-256";
  char mode[] = "cbc";
  // The owner closes the module on every way out, including the throws below.
  std::unique_ptr<CRYPT_STREAM, ModuleCloser> td(mcrypt_module_open(algorithm, nullptr, mode, nullptr));
  if (!td) throw CryptoError("Rijndael-256: the cipher module is not available");
  // mcrypt copies the key and the vector, but its interface is not const-correct.
  Bytes keyCopy(key.begin(), key.end());
  Bytes ivCopy(iv.begin(), iv.end());
  if (mcrypt_generic_init(td.get(), keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()) < 0) {
    throw CryptoError("Rijndael-256: the cipher could not be set up");
  }
  const int result = data.empty() ? 0
                     : encrypt    ? mcrypt_generic(td.get(), data.data(), static_cast<int>(data.size()))
                                  : mdecrypt_generic(td.get(), data.data(), static_cast<int>(data.size()));
  // Ends the cipher's set-up before the result is checked, so that a failed run is also wound
  // down; the module itself closes later.
  mcrypt_generic_deinit(td.get());
  if (result != 0) throw CryptoError("Rijndael-256: the cipher failed");
}

}  // namespace

Bytes Rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
  // Always adds at least one byte: 40 bytes get 24 and 32 bytes get a whole block of 32, so the
  // last byte always tells how much to remove. The vector is not part of the result; the caller
  // must keep it for deciphering.
  const std::size_t pad = kRijndael256BlockSize - plain.size() % kRijndael256BlockSize;
  Bytes data(plain.begin(), plain.end());
  data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
  Transform(key, iv, data, true);
  return data;
}

Bytes Rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
  if (cipher.empty() || cipher.size() % kRijndael256BlockSize != 0) {
    throw CryptoError("Rijndael-256: the ciphertext is not a whole number of blocks (" + std::to_string(cipher.size()) +
                      " bytes)");
  }
  Bytes data(cipher.begin(), cipher.end());
  Transform(key, iv, data, false);
  const std::size_t pad = data.back();
  // The range is tested first, so that the check of the last bytes cannot start before the buffer.
  const bool padOk = pad >= 1 && pad <= kRijndael256BlockSize &&
                     std::all_of(data.end() - static_cast<std::ptrdiff_t>(pad), data.end(),
                                 [pad](std::uint8_t b) { return b == pad; });
  if (!padOk) throw CryptoError("Rijndael-256: the padding is invalid");
  data.resize(data.size() - pad);
  return data;
}

}  // namespace tessarel
