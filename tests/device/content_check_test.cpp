// The content check: every text key the screens use is in the English file, and the configured digests are those of
// the packaged language files.
#include <gtest/gtest.h>

#include <sstream>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "device/localization/language_file.h"
#include "engine/storage/data_folder.h"

namespace tessarel {
namespace {

std::set<std::string> KeysUsedIn(const std::filesystem::path& folder) {
  // LocalizedText: {key: X}, AutoLocalizedView items {Key: X}, and the text buttons' `key: X`.
  const std::regex use(R"((?:key|Key):\s*([A-Za-z][A-Za-z0-9_]*))");
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".yaml") continue;
    const std::string text = ReadTextFile(entry.path()).value_or("");
    for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
      if ((*it)[1] != "null") keys.insert((*it)[1]);
    }
  }
  return keys;
}

TEST(ContentCheckTest, EveryKeyTheScreensUseIsInTheEnglishFile) {
  const auto content = PackagedContentFolder();
  const Translations english = ReadPackageEntries(ReadTextFile(content / "languages" / "en.txt").value_or(""), {});
  for (const char* folder : {"screens", "kit"}) {
    for (const std::string& key : KeysUsedIn(content / folder)) {
      EXPECT_TRUE(english.contains(key)) << key << " is used in content/" << folder << " but missing in en.txt";
    }
  }
}

TEST(ContentCheckTest, EveryLanguageFileIsWellFormedAndItsDigestIsConfigured) {
  const auto content = PackagedContentFolder();
  const std::string config = ReadTextFile(content / "config" / "LanguageConfig.yaml").value_or("");
  for (const auto& entry : std::filesystem::directory_iterator(content / "languages")) {
    const std::string code = entry.path().stem().string();
    const std::string text = ReadTextFile(entry.path()).value_or("");
    EXPECT_TRUE(IsUtf8(text)) << entry.path();
    std::vector<std::string> problems;
    ReadPackageEntries(text, [&](const std::string& problem) { problems.push_back(problem); });
    EXPECT_TRUE(problems.empty()) << entry.path() << ": " << (problems.empty() ? "" : problems.front());
    // A line that is neither a text nor blank is a leftover of a merge (the reader skips it silently).
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (line.rfind("<<<<<<<", 0) == 0 || line.rfind("=======", 0) == 0 || line.rfind(">>>>>>>", 0) == 0)
        ADD_FAILURE() << entry.path() << ":" << number << ": a merge conflict marker";
    }
    EXPECT_NE(config.find("  " + code + ": " + FileDigest(entry.path())), std::string::npos)
        << code << ".txt changed: run tools/language-digests.sh";
  }
}

TEST(ContentCheckTest, TheMembershipsPriceLineNamesItsPeriodOnce) {
  // The line gets the price with its period ("6.99 USD / week") and must not say the period again after it.
  struct Case {
    const char* code;
    const char* period;  // the word for a week, also the stem of "weekly"
  };
  const auto content = PackagedContentFolder();
  for (const Case& c : {Case{"en", "week"}, Case{"es", "semana"}, Case{"ar", "أسبوع"}}) {
    const Translations texts =
        ReadPackageEntries(ReadTextFile(content / "languages" / (std::string(c.code) + ".txt")).value_or(""), {});
    ASSERT_TRUE(texts.contains("subPage9Title2_X") && texts.contains("Week")) << c.code;
    std::string line = texts.at("subPage9Title2_X");
    for (const std::string& value : {std::string("3"), "6.99 USD / " + texts.at("Week")}) {
      const auto at = line.find("{x}");
      ASSERT_NE(at, std::string::npos) << c.code << ": " << line;
      line.replace(at, 3, value);
    }
    std::string lower = line;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t count = 0;
    for (auto at = lower.find(c.period); at != std::string::npos; at = lower.find(c.period, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << c.code << ": " << line;
  }
}

}  // namespace
}  // namespace tessarel
