#include "core/store/encryptor.h"

#include <string>

#include "engine/crypto/crypto_error.h"
#include "engine/crypto/key_derivation.h"
#include "engine/crypto/random_bytes.h"
#include "engine/crypto/rijndael256.h"

#ifndef TESSAREL_STORE_PASSPHRASE
#error "TESSAREL_STORE_PASSPHRASE must come from the build configuration"
#endif

namespace tessarel::Encryptor {
namespace {

// The pass phrase comes from the build's cache setting; it never appears in source, logs or messages.
constexpr std::string_view kPassphrase = TESSAREL_STORE_PASSPHRASE;
static_assert(!kPassphrase.empty(), "the store's pass phrase must not be empty");

ByteView BytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

}  // namespace

Bytes Generate256BitsOfRandomEntropy() { return RandomBytes(32); }

Bytes DeriveKey(std::string_view passphrase, ByteView salt) {
  return Pbkdf2HmacSha1(BytesOf(passphrase), salt, kIterations, kRijndael256KeySize);
}

Bytes EncryptWith(std::string_view passphrase, ByteView salt, ByteView vector, ByteView plain) {
  if (salt.size() != kSaltSize || vector.size() != kVectorSize) throw CryptoError("salt and vector must be 32 bytes");
  const Bytes cipher = Rijndael256CbcEncrypt(DeriveKey(passphrase, salt), vector, plain);
  Bytes record;
  record.reserve(kSaltSize + kVectorSize + cipher.size());
  record.insert(record.end(), salt.begin(), salt.end());
  record.insert(record.end(), vector.begin(), vector.end());
  record.insert(record.end(), cipher.begin(), cipher.end());
  return record;
}

Bytes DecryptWith(std::string_view passphrase, ByteView record) {
  if (record.size() < kSaltSize + kVectorSize) {
    throw CryptoError("the record is " + std::to_string(record.size()) + " bytes, shorter than its salt and vector");
  }
  const ByteView salt = record.subspan(0, kSaltSize);
  const ByteView vector = record.subspan(kSaltSize, kVectorSize);
  const ByteView cipher = record.subspan(kSaltSize + kVectorSize);
  Bytes plain = Rijndael256CbcDecrypt(DeriveKey(passphrase, salt), vector, cipher);
  plain.resize(cipher.size(), 0);
  return plain;
}

Bytes Encrypt(ByteView plain) {
  const Bytes salt = Generate256BitsOfRandomEntropy();
  const Bytes vector = Generate256BitsOfRandomEntropy();
  return EncryptWith(kPassphrase, salt, vector, plain);
}

Bytes Decrypt(ByteView record) { return DecryptWith(kPassphrase, record); }

}  // namespace tessarel::Encryptor
