#include "core/store/encryptor.h"

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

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

/// The record: salt, vector, then the ciphertext.
Bytes Sealed(ByteView salt, ByteView vector, const Bytes& cipher) {
  Bytes record;
  record.reserve(salt.size() + vector.size() + cipher.size());
  record.insert(record.end(), salt.begin(), salt.end());
  record.insert(record.end(), vector.begin(), vector.end());
  record.insert(record.end(), cipher.begin(), cipher.end());
  return record;
}

/// A fresh salt and the key it gives.
struct SaltedKey {
  Bytes salt;
  Bytes key;
};

SaltedKey FreshKey() {
  Bytes salt = Generate256BitsOfRandomEntropy();
  Bytes key = DeriveKey(kPassphrase, salt);
  return {std::move(salt), std::move(key)};
}

// Deriving a key is a thousand rounds of the hash: milliseconds that a save would add to the frame that asks for it (a
// reward claimed, a level won). So a save takes a salt and key made beforehand on a thread of their own and starts the
// next pair; a run's first save derives its own. Every record still has a salt of its own.
SaltedKey TakeKey() {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // The first key is derived here, which also starts the crypto library and so registers its clean-up at exit. The
  // holder of the next key is made after that: destroyed before the clean-up runs, it waits for a key under way, which
  // would otherwise still be using the library.
  static SaltedKey first = FreshKey();
  static bool firstTaken = false;
  static std::future<SaltedKey> next;
  std::optional<SaltedKey> key;
  if (!firstTaken) {
    firstTaken = true;
    key = std::move(first);
  } else if (next.valid() && next.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    try {
      key = next.get();
    } catch (const CryptoError&) {
      // Asked again here, so that a failure is this save's own.
    }
  }
  // A save that comes before the next key is ready (several in one frame) derives its own rather than wait, so that no
  // save takes longer than deriving its key.
  if (!key) key = FreshKey();
  if (!next.valid()) {
    try {
      next = std::async(std::launch::async, FreshKey);
    } catch (const std::system_error&) {
      // No thread to be had: the next save derives its own key.
    }
  }
  return std::move(*key);
}

}  // namespace

Bytes Generate256BitsOfRandomEntropy() { return RandomBytes(32); }

Bytes DeriveKey(std::string_view passphrase, ByteView salt) {
  return Pbkdf2HmacSha1(BytesOf(passphrase), salt, kIterations, kRijndael256KeySize);
}

Bytes EncryptWith(std::string_view passphrase, ByteView salt, ByteView vector, ByteView plain) {
  if (salt.size() != kSaltSize || vector.size() != kVectorSize) throw CryptoError("salt and vector must be 32 bytes");
  return Sealed(salt, vector, Rijndael256CbcEncrypt(DeriveKey(passphrase, salt), vector, plain));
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
  const SaltedKey key = TakeKey();
  const Bytes vector = Generate256BitsOfRandomEntropy();
  return Sealed(key.salt, vector, Rijndael256CbcEncrypt(key.key, vector, plain));
}

Bytes Decrypt(ByteView record) { return DecryptWith(kPassphrase, record); }

}  // namespace tessarel::Encryptor
