/*
 * Reads "key = text" files in two dialects and does the byte-level work around them: whole-file
 * reads, MD5 digests, atomic replacement and a UTF-8 check. Both readers walk the text with
 * ForEachLine and store through AddEntry, so they treat repeated keys alike and differ only in how
 * they cut a line. They take text already in memory, while FileDigest reads the file through
 * ReadTextFile.
 */
#include "device/localization/language_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/crypto/digest.h"
#include "engine/storage/file_io.h"

namespace tessarel {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Turns each backslash followed by "n" into a line feed and skips both characters; any other
// backslash, also one at the very end, stays as it is.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The first text of a key wins; `warn` may be empty, and then repeats are dropped silently.
void AddEntry(Translations& out, std::string key, std::string value, const LanguageFileWarning& warn) {
  if (out.contains(key)) {
    if (warn) warn("Repeated key: " + key);
    return;
  }
  out.emplace(std::move(key), std::move(value));
}

// Splits at any single character of `breaks`. With "\r\n" as breaks, a Windows line end therefore
// yields an extra empty piece, which the visitor has to ignore.
template <class F>
void ForEachLine(std::string_view text, std::string_view breaks, F&& visit) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(breaks, start);
    visit(text.substr(start, (end == std::string_view::npos ? text.size() : end) - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

Translations ReadDefaultEntries(std::string_view text, const LanguageFileWarning& warn) {
  Translations out;
  ForEachLine(text, "\n", [&](std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t i = line.find('=');
    if (i == std::string_view::npos || i == 0) return;
    // Checked before the cuts below, so substr(i + 2) has at least one character to return.
    if (i + 2 >= line.size()) {
      if (warn) warn("Empty translation: " + std::string(line));
      return;
    }
    // In "Play = Start" the sign is at 5: the key is the first 4 characters, "Play", and the text
    // starts at 7, "Start". "Play=Start" would give "Pla" and "tart", so this format needs the
    // spaces.
    AddEntry(out, std::string(line.substr(0, i - 1)), std::string(line.substr(i + 2)), warn);
  });
  return out;
}

Translations ReadPackageEntries(std::string_view text, const LanguageFileWarning& warn) {
  Translations out;
  ForEachLine(text, "\r\n", [&](std::string_view line) {
    const std::size_t separator = line.find(" = ");
    if (line.empty() || separator == std::string_view::npos) return;
    const std::string_view key = Trim(line.substr(0, separator));
    std::string_view value = Trim(line.substr(separator + 3));
    // The spaces around the slashes are required, so "Go // button" becomes "Go" while an address
    // with "://" stays whole.
    if (const std::size_t comment = value.rfind(" // "); comment != std::string_view::npos) {
      value = Trim(value.substr(0, comment));
    }
    // Line breaks are made after trimming and comment removal, so an escaped break at either end
    // of a text survives.
    AddEntry(out, std::string(key), WithLineBreaks(value), warn);
  });
  return out;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return std::nullopt;
  // Binary mode keeps line ends untouched, so digests cover the exact bytes on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only a read error on the input counts. Copying an empty file sets the fail bit on `bytes`, not
  // on `in`, so an empty file gives an empty string and not none.
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

std::string FileDigest(const std::filesystem::path& path) {
  const auto bytes = ReadTextFile(path);
  if (!bytes) return {};
  const Md5Digest digest = Md5(ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t byte : digest) {
    // High half first, and both halves are written, so byte 0x0A gives "0a" and the length stays
    // 32.
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  return WriteFileAtomically(path, bytes, &error);
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // The length check keeps the loop below inside the text when a sequence is cut off at the end.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace tessarel
