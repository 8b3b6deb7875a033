/*
 * Runs the language file functions directly, with no device fixture. Both readers take file text
 * and a warning callback and return a map from key to text; the first test feeds one table of
 * single lines to both, so their differences stand side by side. The other tests cover repeated
 * keys, empty translations, the digest of a file on disk and the check for valid UTF-8.
 */
#include "device/localization/language_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include <string>
#include <vector>

namespace tessarel {
namespace {

// A missing entry means the reader must return an empty map for the line. That differs from an
// entry with empty text, which the package reader gives for "Blank = ".
struct ReaderCase {
  const char* line;
  std::optional<std::pair<std::string, std::string>> defaultEntry;
  std::optional<std::pair<std::string, std::string>> packageEntry;
};

// The two readers differ on purpose: the default one keeps everything after the separator, the package one trims,
// drops comments and reads "\n" as a line break.
TEST(LanguageFileTest, TheTwoReadersSplitLinesAsTheFileFormatSays) {
  using Entry = std::pair<std::string, std::string>;
  // The default reader drops one character on each side of the equals sign without looking at it:
  // "Tight=xy" loses the t and the x and gives "Tigh" and "y". "Short=x" has nothing left after
  // that, so it gives no entry.
  const std::vector<ReaderCase> cases = {
      {"Title = Hello", Entry{"Title", "Hello"}, Entry{"Title", "Hello"}},
      {"Sum = 1 = 1", Entry{"Sum", "1 = 1"}, Entry{"Sum", "1 = 1"}},
      {"Note = Hi  // for the map", Entry{"Note", "Hi  // for the map"}, Entry{"Note", "Hi"}},
      {"Two = one\\ntwo", Entry{"Two", "one\\ntwo"}, Entry{"Two", "one\ntwo"}},
      {"Tight=xy", Entry{"Tigh", "y"}, std::nullopt},
      {"Short=x", std::nullopt, std::nullopt},
      {"Empty =", std::nullopt, std::nullopt},
      {"Blank = ", std::nullopt, Entry{"Blank", ""}},
      {"= orphan", std::nullopt, std::nullopt},
      {"no separator", std::nullopt, std::nullopt},
  };
  for (const ReaderCase& c : cases) {
    std::vector<std::string> warnings;
    const auto warn = [&](const std::string& w) { warnings.push_back(w); };
    const Translations byDefault = ReadDefaultEntries(c.line, warn);
    const Translations byPackage = ReadPackageEntries(c.line, warn);
    if (c.defaultEntry) {
      // The size is asserted before begin() is dereferenced, which would be undefined on an empty
      // map. A failure here ends the whole test, so later cases do not run.
      ASSERT_EQ(byDefault.size(), 1u) << c.line;
      EXPECT_EQ(byDefault.begin()->first, c.defaultEntry->first) << c.line;
      EXPECT_EQ(byDefault.begin()->second, c.defaultEntry->second) << c.line;
    } else {
      EXPECT_TRUE(byDefault.empty()) << c.line;
    }
    if (c.packageEntry) {
      ASSERT_EQ(byPackage.size(), 1u) << c.line;
      EXPECT_EQ(byPackage.begin()->first, c.packageEntry->first) << c.line;
      EXPECT_EQ(byPackage.begin()->second, c.packageEntry->second) << c.line;
    } else {
      EXPECT_TRUE(byPackage.empty()) << c.line;
    }
  }
}

TEST(LanguageFileTest, EmptyTranslationsAndRepeatedKeysWarnAndKeepTheFirstText) {
  std::vector<std::string> warnings;
  const auto warn = [&](const std::string& w) { warnings.push_back(w); };
  // The first line ends in "\r\n", and the carriage return must not end up in the text or in a
  // warning. The second A is reported and dropped, so the map holds one entry.
  const Translations read = ReadDefaultEntries("A = first\r\nB =\nA = second\n", warn);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.at("A"), "first");
  EXPECT_EQ(warnings, (std::vector<std::string>{"Empty translation: B =", "Repeated key: A"}));

  warnings.clear();
  const Translations packaged = ReadPackageEntries("A = first\r\n\r\nA = second", warn);
  EXPECT_EQ(packaged.at("A"), "first");
  EXPECT_EQ(warnings, (std::vector<std::string>{"Repeated key: A"}));
}

TEST(LanguageFileTest, DigestIsLowerCaseHexOfTheBytesAndEmptyForAMissingFile) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "digest.txt";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // digest is taken. Binary mode keeps them the same on every platform.
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(FileDigest(path), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FileDigest(path.string() + ".missing"), "");
}

TEST(LanguageFileTest, Utf8CheckRefusesBrokenSequences) {
  EXPECT_TRUE(IsUtf8("Día العربية ✋"));
  // 0xC3 opens a two-byte sequence whose second byte is absent here; 0xFF and 0xFE cannot occur in
  // UTF-8.
  EXPECT_FALSE(IsUtf8("caf\xC3"));
  EXPECT_FALSE(IsUtf8("\xFF\xFE"));
}

}  // namespace
}  // namespace tessarel
