/*
 * Checks the crypto helpers against published vectors, by round trips, and with malformed input
 * that the cipher and the Base64 decoder must refuse with CryptoError. Digests and derived keys
 * are compared as lower-case hex, so that a failure prints readable text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/key_derivation.h"
#include "engine/crypto/random_bytes.h"
#include "engine/crypto/rijndael256.h"

namespace tessarel {
namespace {

// The view points at the caller's characters without copying them, so the text must outlive it.
// The string literals used here do.
ByteView Ascii(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

std::string Hex(ByteView bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    // The high half goes first, so the byte 0x0c becomes "0c".
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

TEST(Pbkdf2HmacSha1, MatchesPublishedVectors) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    std::size_t length;
    const char* key;
  };
  // The last vector asks for 25 bytes, more than the 20 of one SHA-1 result, so it also covers
  // adding a second block and cutting it short.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(Ascii(c.password), Ascii(c.salt), c.iterations, c.length)), c.key) << c.iterations;
  }
}

TEST(Rijndael256, PadsEveryLengthWithOneToThirtyTwoBytesAndRoundTrips) {
  const Bytes key(32, 7);
  const Bytes iv(32, 9);
  for (std::size_t n : {0u, 1u, 31u, 32u, 33u, 256u}) {
    const Bytes plain(n, 0x5A);
    const Bytes cipher = Rijndael256CbcEncrypt(key, iv, plain);
    // Padding adds at least one byte, so a full block gains another whole one: 0 and 31 bytes give
    // 32, while 32 and 33 give 64.
    EXPECT_EQ(cipher.size(), (n / 32 + 1) * 32) << n;
    EXPECT_EQ(Rijndael256CbcDecrypt(key, iv, cipher), plain) << n;
  }
}

TEST(Rijndael256, IsNotAesAndChainsBlocks) {
  const Bytes key(32, 1);
  const Bytes iv(32, 0);
  const Bytes cipher = Rijndael256CbcEncrypt(key, iv, Bytes(64, 0));
  // Two full blocks and one of padding make 96 bytes. With the 16-byte blocks of AES the same
  // padding rule would give 80.
  ASSERT_EQ(cipher.size(), 96u);
  // Equal plaintext blocks give different cipher blocks under chaining.
  EXPECT_NE(Bytes(cipher.begin(), cipher.begin() + 32), Bytes(cipher.begin() + 32, cipher.begin() + 64));
}

TEST(Rijndael256, RefusesDamagedCiphertext) {
  const Bytes key(32, 3);
  const Bytes iv(32, 4);
  Bytes cipher = Rijndael256CbcEncrypt(key, iv, Bytes(40, 1));
  EXPECT_THROW(Rijndael256CbcDecrypt(key, iv, Bytes{}), CryptoError);
  // The 40 bytes were padded to 64; without the last one, 63 remain, which is no whole number of
  // blocks.
  EXPECT_THROW(Rijndael256CbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)), CryptoError);
  EXPECT_THROW(Rijndael256CbcDecrypt(Bytes(32, 5), iv, cipher), CryptoError);  // wrong key: padding fails
  // A key of 16 bytes is refused; the key has to be 32 bytes long.
  EXPECT_THROW(Rijndael256CbcEncrypt(Bytes(16, 0), iv, cipher), CryptoError);
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  // The bytes ff fe split into the six-bit values 63, 63 and 56, so the last character of the
  // alphabet, the slash, is covered too.
  const std::pair<const char*, const char*> cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Base64Encode(Ascii(plain)), text);
    const Bytes decoded = Base64Decode(text);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
  }
}

TEST(Base64, RefusesTextOutsideTheFormat) {
  // In order: too little padding, too much padding, a foreign character, padding in the middle, a
  // space, a line break, and padding with no data.
  for (const char* text : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "Zm9v\n", "===="}) {
    EXPECT_THROW(Base64Decode(text), CryptoError) << text;
  }
}

TEST(Md5, MatchesPublishedDigests) {
  EXPECT_EQ(Hex(Md5(Ascii(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Md5(Ascii("abc"))), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(RandomBytes, GivesFreshBytesOfTheAskedLength) {
  const Bytes a = RandomBytes(32);
  const Bytes b = RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  // Two random draws of 32 bytes are equal with a chance of 1 in 2^256, so equal results mean that
  // the bytes are not fresh.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tessarel
