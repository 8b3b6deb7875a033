/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the strict checks
 * and the size handling around them.
 */
#include "engine/crypto/base64.h"

#include <openssl/evp.h>

#include <limits>

#include "engine/crypto/crypto_error.h"

namespace tessarel {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Counts the trailing "=" and checks every other character, since the library is lenient about both.
std::size_t CheckedPadding(std::string_view text) {
  // "TWE=" has padding 1 and three characters to check; "====" stops counting at 3 and is refused.
  // An "=" further in fails the alphabet check.
  if (text.size() % 4 != 0) throw CryptoError("Base64: the length is not a multiple of four");
  std::size_t padding = 0;
  while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) throw CryptoError("Base64: too much padding");
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (!IsAlphabet(text[i])) throw CryptoError("Base64: a character outside the alphabet");
  }
  return padding;
}

}  // namespace

std::string Base64Encode(ByteView data) {
  // Keeps the text length, four characters for every three bytes, within the library's int.
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4 * 3) {
    throw CryptoError("Base64: data too large");
  }
  // Rounds up to whole groups: 4 bytes give 4 * (6 / 3) = 8 characters. The library also writes a
  // closing zero, which lands on the string's own terminator.
  std::string text(4 * ((data.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

Bytes Base64Decode(std::string_view text) {
  const std::size_t padding = CheckedPadding(text);
  if (text.empty()) return {};
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw CryptoError("Base64: too long");
  // Room for the full groups: "TQ==" decodes into 3 bytes, and the 2 that stand for padding are
  // cut off below.
  Bytes data(text.size() / 4 * 3);
  const int written =
      EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0 || static_cast<std::size_t>(written) != data.size()) throw CryptoError("Base64: invalid text");
  // The library counts the bytes that the padding stands for.
  data.resize(data.size() - padding);
  return data;
}

}  // namespace tessarel
