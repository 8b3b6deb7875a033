/*
 * Checks how a level number, or a chapter name with a level, becomes a question id, first on
 * tables the tests fill themselves and then on the shipped configuration. The early tests write a
 * config text, set members of a local table or use its built-in values. The last two point
 * ConfigAssets at the packaged folder before they ask for the table, because the values they check
 * must come from there. They then compare the table with the level folders, the family list and
 * the story chapters, so a change to that content can fail here without any change to code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/levels/level_remote_config.h"
#include "app/levels/special_chapter_config.h"
#include "core/config/config_assets.h"
#include "core/config/remote_setting.h"
#include "device/device_fixture.h"
#include "engine/storage/preferences.h"

namespace tessarel {
namespace {

using testing::DeviceTest;

class LevelTableTest : public DeviceTest {};

TEST_F(LevelTableTest, MapLevelsTakeTheirFieldAndDefaultWithinTheTable) {
  WriteConfig("LevelRemoteConfig", "Level3: 505\nLevel399: 12\nDefaults: {3: 77}\n");
  const LevelRemoteConfig& table = *LevelRemoteConfig::Instance();
  int fallback = -1;
  // The result is the level's question and the second argument receives its default. Level 3 has
  // both, 505 and 77.
  EXPECT_EQ(table.GetQuestionId(3, fallback, true), 505);
  EXPECT_EQ(fallback, 77);
  EXPECT_EQ(table.GetQuestionId(399, fallback, true), 12);
  // Defaults has no entry for 399, so the call overwrites the 77 left by level 3 with 0.
  EXPECT_EQ(fallback, 0);
  // 0 and 400 lie just outside the table's range of 1 to 399.
  for (const int outside : {0, 400, -5}) {
    EXPECT_EQ(table.GetQuestionId(outside, fallback, true), 0) << outside;
    EXPECT_EQ(fallback, 0);
  }
}

TEST_F(LevelTableTest, TheTestersListReplacesTheOrderOnlyWithinItsLength) {
  LevelRemoteConfig table;
  table.SetQuestion(31, 3131);
  table.IsBackupLevelsActive = true;
  table.DemoLevelList = LevelRemoteConfig::ParseLevelList(LevelRemoteConfig::BuiltInTestLevels);
  ASSERT_EQ(table.DemoLevelList.size(), 30u);
  int fallback = 0;
  // Level 5 lies within the 30 entries, so the list answers with 375. Level 31 is one past its end
  // and gets the table's own 3131.
  EXPECT_EQ(table.GetQuestionId(5, fallback, true), 375);
  EXPECT_EQ(table.GetQuestionId(31, fallback, true), 3131);
  // With false as the last argument the list is passed over, and this table has no question set
  // for level 5.
  EXPECT_EQ(table.GetQuestionId(5, fallback, false), 0) << "the profile's reset reads the table itself";
}

TEST_F(LevelTableTest, ChapterLevelsFollowTheirFamilyFields) {
  const LevelRemoteConfig table;
  struct Case {
    const char* chapter;
    int level;
    int question;
  };
  // The ids don't follow from a start number: Christmas 4 is 1961 but Christmas 6 is 1936. Levels
  // count from 1, Emoji ends at 10, and names are case-sensitive, so "movie" finds nothing where
  // "Movie" gives 930.
  for (const Case& c : {Case{"Movie", 1, 930}, Case{"Movie2", 3, 942}, Case{"Movie3", 10, 959}, Case{"Logo2", 4, 973},
                        Case{"Christmas", 4, 1961}, Case{"Christmas", 6, 1936}, Case{"Christmas2", 3, 1967},
                        Case{"Christmas3", 1, 1951}, Case{"Emoji", 10, 149}, Case{"Emoji", 11, 0}, Case{"Emoji", 0, 0},
                        Case{"None", 1, 0}, Case{"movie", 1, 0}})
    EXPECT_EQ(table.GetQuestionId(c.chapter, c.level), c.question) << c.chapter << " " << c.level;
}

TEST_F(LevelTableTest, TheTestersListSkipsWhatDoesNotParse) {
  // Blanks around a number and a plus sign are accepted, and an empty part is dropped. The part "
  // x" is dropped and logged with its leading blank, hence the two spaces in the message below.
  EXPECT_EQ(LevelRemoteConfig::ParseLevelList("12, x,, 15 ,+7"), (std::vector<int>{12, 15, 7}));
  EXPECT_EQ(LinesWith("Cannot parse  x as integer.").size(), 1u);
  // A number too large for an int is left out, not clamped or wrapped.
  EXPECT_EQ(LevelRemoteConfig::ParseLevelList("99999999999"), std::vector<int>{});
}

TEST_F(LevelTableTest, AnEmptyTestersPreferenceStoresTheBuiltInList) {
  LevelRemoteConfig table;
  table.InitializeTestLevels();
  EXPECT_EQ(table.DemoLevelList.size(), 30u);
  EXPECT_EQ(preferences->GetText(LevelRemoteConfig::PlayerPrefsDebugTestLevels, ""),
            LevelRemoteConfig::BuiltInTestLevels);
  // A stored list wins over the built-in one, and the second call replaces the 30 levels instead
  // of adding to them.
  preferences->SetText(LevelRemoteConfig::PlayerPrefsDebugTestLevels, "4, 5");
  table.InitializeTestLevels();
  EXPECT_EQ(table.DemoLevelList, (std::vector<int>{4, 5}));
}

TEST_F(LevelTableTest, EveryMapLevelAndStartLevelHasItsRemoteKey) {
  const auto fields = RemoteFieldsOf(TypeOf<LevelRemoteConfig>());
  const auto find = [&](std::string_view key) -> const RemoteFieldInfo* {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto* f) { return f->cacheId == key; });
    return it == fields.end() ? nullptr : *it;
  };
  // The prefix "new" is on some keys and not on others, so a key can't be derived from the field's
  // name by one rule.
  for (const char* key : {"newLevel1", "newLevel399", "newmovieStartLevel", "newfillInTheBlanksStartLevel",
                          "emojiStartLevel", "riddleBonusLevelsEnabled"})
    EXPECT_TRUE(find(key)) << key;
  EXPECT_FALSE(find("newLevel400"));
  EXPECT_FALSE(find("Movie1")) << "chapter questions are not remote";

  LevelRemoteConfig table;
  // The field description belongs to the type, not to one table, so the table is passed to each
  // text and apply call.
  const RemoteFieldInfo* level7 = find("newLevel7");
  ASSERT_TRUE(level7);
  EXPECT_EQ(level7->text(table), "0");
  // apply gives false here although it stores 942, and true below for text it refuses. Don't read
  // its result as success.
  EXPECT_FALSE(level7->apply(table, "942"));
  int fallback = 0;
  EXPECT_EQ(table.GetQuestionId(7, fallback, true), 942);
  EXPECT_TRUE(level7->apply(table, "many")) << "text that is no number leaves the level as it was";
  EXPECT_EQ(table.GetQuestionId(7, fallback, true), 942);
}

TEST_F(LevelTableTest, TheShippedTablePutsEveryRiddleOnTheMapOnce) {
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  ASSERT_TRUE(table);
  std::map<int, int> mapLevelOf;
  int fallback = 0;
  // The map shows levels 1 to 374; the table's later levels hold riddles kept in reserve, which a remote table can
  // bring onto the map.
  for (int level = 1; level <= 399; ++level) {
    const int question = table->GetQuestionId(level, fallback, true);
    if (question == 0) continue;  // not written yet: the stand-in level plays there
    // emplace keeps the first entry. For a repeated question, fresh is false and at still points
    // to the earlier level, so the message can name both.
    const auto [at, fresh] = mapLevelOf.emplace(question, level);
    EXPECT_TRUE(fresh) << "question " << question << " is on map levels " << at->second << " and " << level;
    EXPECT_EQ(fallback, question) << "map level " << level << " falls back to another question than it ships";
  }
  // Every riddle with a folder of its own has a level of the table.
  for (const auto& entry : std::filesystem::directory_iterator(PackagedContentFolder() / "levels")) {
    const std::string name = entry.path().filename().string();
    // Folders with a name of digits alone count as riddles, which is also the form stoi needs
    // below.
    if (!entry.is_directory() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    EXPECT_TRUE(mapLevelOf.contains(std::stoi(name))) << "question " << name << " is on no level of the table";
  }
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

// content/config/level-families.txt: "family: id id ...", continued on indented lines; "#" starts a comment.
std::map<int, std::set<std::string>> ReadFamilies(const std::filesystem::path& file) {
  // Keyed by question id, with a set as value because one question may belong to several families.
  // A file that can't be opened gives an empty map, which the caller's lookup for level 1 then
  // reports.
  std::map<int, std::set<std::string>> families;
  std::ifstream in(file);
  std::string line;
  std::string family;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    // A line that starts with anything but a space opens a new family. From "figure: 130 12" the
    // name is read up to the colon and the ids stay in the stream. An indented line keeps the
    // family of the line before.
    if (!line.empty() && line[0] != ' ') {
      std::getline(words, family, ':');
    }
    for (int id = 0; words >> id;) families[id].insert(family);
  }
  return families;
}

TEST_F(LevelTableTest, TheShippedMapKeepsFamiliesApartAndTheTalesInOrder) {
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  const LevelRemoteConfig& table = *LevelRemoteConfig::Instance();
  const auto families = ReadFamilies(PackagedContentFolder() / "config" / "level-families.txt");
  // The leading 0 fills the unused index, so that the level number is the index.
  std::vector<int> map{0};  // map[level] = question
  int fallback = 0;
  for (int level = 1; level <= 374; ++level) map.push_back(table.GetQuestionId(level, fallback, true));

  bool figureMet = false;
  for (int level = 1; level <= 374; ++level) {
    const auto found = families.find(map[level]);
    ASSERT_NE(found, families.end()) << "question " << map[level] << " (level " << level << ") has no family";
    const std::set<std::string>& own = found->second;
    if (own.contains("figure") && !figureMet) {
      EXPECT_EQ(map[level], 130) << "the guided house is the first figure, not level " << level;
      figureMet = true;
    }
    // Levels 1 and 2 don't have two levels before them to compare with.
    if (level < 3) continue;
    // Two neighbours may share a family, three in a row may not. The at() calls find their entries
    // because the two earlier levels passed the assertion above.
    for (const std::string& family : own)
      EXPECT_FALSE(families.at(map[level - 1]).contains(family) && families.at(map[level - 2]).contains(family))
          << "levels " << level - 2 << " to " << level << " are all " << family;
  }

  const SpecialChapterConfig& chapters = *ConfigAssets::Load<SpecialChapterConfig>();
  for (const std::vector<int>* tale : {&chapters.OstrelsJourneyLevels, &chapters.MirobelsJourneyLevels}) {
    // Levels must rise strictly along a tale, though other riddles may lie between its chapters.
    int previous = 0;
    for (const int question : *tale) {
      // The index found is the map level. A question missing from the map gives 375, the size of
      // the vector, which the assertion rejects.
      const int level = static_cast<int>(std::find(map.begin(), map.end(), question) - map.begin());
      ASSERT_LT(level, 374) << "story question " << question << " is not on the map";
      EXPECT_GT(level, previous) << "story question " << question << " comes before the chapter it follows";
      previous = level;
    }
  }
}

}  // namespace
}  // namespace tessarel
