/*
 * Pins down the byte layout and failure behaviour of the encryption beneath the store. Fixed salts
 * and vectors go through EncryptWith where exact bytes matter, while Encrypt is used where fresh
 * randomness is the point. The helpers produce predictable input and turn output into hex for
 * comparison. A record is 32 bytes of salt, 32 of vector, then ciphertext in 32-byte blocks.
 */
#include "core/store/encryptor.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "engine/crypto/crypto_error.h"

namespace tessarel {
namespace {

// Two lower-case digits per byte, high half first: 0x5d gives "5d".
std::string Hex(ByteView bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

std::string Sha256Hex(ByteView bytes) {
  unsigned char digest[32];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(ByteView(digest, size));
}

// Consecutive byte values starting at from: Counting(0x20, 32) runs from 0x20 to 0x3f. The cast
// wraps past 255.
Bytes Counting(std::uint8_t from, std::size_t n) {
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(from + i);
  return bytes;
}

std::string KnownPassphrase() {
  std::string phrase;
  for (int i = 0; i < 10; ++i) phrase += "Ab1Cd2Ef3G";
  return phrase;
}

TEST(Encryptor, MatchesTheKnownAnswer) {
  const Bytes salt = Counting(0x00, 32);
  const Bytes vector = Counting(0x20, 32);
  const Bytes plain(256, 0);
  // The key is checked by itself first, so a mismatch further down can be told apart from a wrong
  // derivation.
  EXPECT_EQ(Hex(Encryptor::DeriveKey(KnownPassphrase(), salt)),
            "01880f0f3185bed912e95831d901a3a6fe4e124f82439e72ac0852afa2adcd1a");
  const Bytes record = Encryptor::EncryptWith(KnownPassphrase(), salt, vector, plain);
  ASSERT_EQ(record.size(), 352u);  // 256 bytes of plaintext take a whole block of padding
  // Salt 0x00 to 0x1f followed by vector 0x20 to 0x3f reads as one run of 64 counting bytes, which
  // proves both the order and that they are stored unencrypted.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 64), (Counting(0x00, 64)));
  EXPECT_EQ(Hex(ByteView(record).subspan(64, 32)), "5d72ae0df492bbd8d9c35ddf1780b44eaf96a60a88001c60c0701d3c201734b7");
  // The hash covers the whole record, including the later blocks and the padding that the check
  // above does not reach.
  EXPECT_EQ(Sha256Hex(record), "118d5521fc9f8fe9a17321493210d2923988c807080f96c9016465cbdb01f9f8");
}

TEST(Encryptor, DecryptsToTheCiphertextLengthWithZerosForThePadding) {
  const Bytes plain = Counting(1, 40);
  const Bytes record = Encryptor::EncryptWith(KnownPassphrase(), Counting(9, 32), Counting(3, 32), plain);
  const Bytes back = Encryptor::DecryptWith(KnownPassphrase(), record);
  // 40 bytes are padded to 64, and the length of the plaintext is not reported. Whoever reads the
  // result has to find the end from the content, ignoring the 24 trailing zeros.
  ASSERT_EQ(back.size(), 64u);
  EXPECT_EQ(Bytes(back.begin(), back.begin() + 40), plain);
  EXPECT_EQ(Bytes(back.begin() + 40, back.end()), Bytes(24, 0));
}

TEST(Encryptor, EverySaveDrawsANewSaltAndVector) {
  const Bytes plain(10, 1);
  const Bytes a = Encryptor::Encrypt(plain);
  const Bytes b = Encryptor::Encrypt(plain);
  EXPECT_NE(Bytes(a.begin(), a.begin() + 32), Bytes(b.begin(), b.begin() + 32));
  EXPECT_NE(Bytes(a.begin() + 32, a.begin() + 64), Bytes(b.begin() + 32, b.begin() + 64));
  // The records differ, yet both open to the same bytes, since each carries the salt and vector it
  // was made with.
  EXPECT_EQ(Encryptor::Decrypt(a), Encryptor::Decrypt(b));
}

// A record carries no tag: another pass phrase is refused by the padding it decrypts to, which random bytes pass about
// once in 256 times, so the record here has a fixed salt and vector rather than fresh ones.
TEST(Encryptor, RefusesShortOrCutRecordsAndOtherPassPhrases) {
  const Bytes record = Encryptor::EncryptWith(KnownPassphrase(), Counting(9, 32), Counting(3, 32), Bytes(100, 7));
  // One byte less than salt and vector need.
  EXPECT_THROW(Encryptor::Decrypt(Bytes(63, 0)), CryptoError);
  // Salt and vector are complete but no ciphertext follows.
  EXPECT_THROW(Encryptor::Decrypt(Bytes(record.begin(), record.begin() + 64)), CryptoError);
  // 100 bytes of plaintext make a record of 64 + 128 = 192. Cutting it to 165 leaves 101 bytes of
  // ciphertext, which is not a whole number of blocks.
  EXPECT_THROW(Encryptor::Decrypt(Bytes(record.begin(), record.end() - 32 + 5)), CryptoError);
  EXPECT_THROW(Encryptor::DecryptWith("another pass phrase", record), CryptoError);
}

}  // namespace
}  // namespace tessarel
