// The level table: which question each map level and each bonus-chapter level plays, remotely configurable.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/remote_config_asset.h"
#include "engine/scene/type.h"

namespace tessarel {

class AdmostRemoteConfigService;

/// The configuration "config/LevelRemoteConfig.yaml", served by the ad platform's remote values: the question id of
/// each of the 399 map levels (field "LevelN", remote key "newLevelN"), a default question per level for a missing
/// template, the question ids of the bonus chapters' ten levels each, the map levels at which the chapters open, the
/// chapters' switches, and the testers' override that takes map questions from a typed list.
///
/// A question id of 0 means that none is configured; the level pool then falls back to the default and to "Demo".
class LevelRemoteConfig final : public RemoteConfigAsset<AdmostRemoteConfigService> {
 public:
  static void Describe(Type<LevelRemoteConfig>& type);

  static constexpr int MaxMapLevel = 399;
  static constexpr std::string_view PlayerPrefsDebugTestLevels = "PlayerPrefsDebugTestLevels";
  static constexpr std::string_view BuiltInTestLevels =
      "282, 292, 313, 314, 375, 432, 438, 554, 555, 557, 559, 560, 564, 565, 566, 567, 569, 570, 571, 572, 575, 604, "
      "642, 681, 690, 727, 746, 1017, 1018, 1019";

  /// The asset of the running game.
  static LevelRemoteConfig* Instance();

  /// Map levels take their question ids from DemoLevelList (testers only).
  bool IsBackupLevelsActive = false;
  bool riddleBonusLevelsEnabled = false;
  bool bonusLevelsEnabled = false;
  bool emojiLevelsEnabled = false;
  int specLevelEntrance = 0;
  bool christmasLevelsEnabled = false;
  int movieStartLevel = 0;
  int movie2StartLevel = 0;
  int movie3StartLevel = 0;
  int logo2StartLevel = 0;
  int cityStartLevel = 0;
  int bandStartLevel = 0;
  int logoStartLevel = 0;
  int blackFridayStartLevel = 60;
  int spotOddStartLevel = 70;
  int fillInTheBlanksStartLevel = 80;
  int christmasStartLevel = 15;
  int christmas2StartLevel = 20;
  int christmas3StartLevel = 25;
  int emojiStartLevel = 8;

  /// Level[n - 1] is the question of map level n.
  std::array<int, MaxMapLevel> Level{};
  /// The bonus chapters' question ids, by family: Movie1-30 (Movie, Movie2, Movie3), Logo1-20 (Logo, Logo2), ...
  std::array<int, 30> Movie = Sequence<30>(930);
  std::array<int, 20> Logo = Sequence<20>(960);
  std::array<int, 10> City = Sequence<10>(980);
  std::array<int, 10> Band = Sequence<10>(990);
  std::array<int, 10> BlackFriday = Sequence<10>(1901);
  std::array<int, 10> SpotOdd = Sequence<10>(1911);
  std::array<int, 10> FillInTheBlanks = Sequence<10>(1921);
  std::array<int, 30> Christmas = DefaultChristmas();
  std::array<int, 10> Emoji = Sequence<10>(140);
  /// Default question per map level number.
  std::map<int, int> Defaults;
  /// The testers' list: map level n takes entry n.
  std::vector<int> DemoLevelList;

  bool IsBonusLevelsEnabled() const { return riddleBonusLevelsEnabled; }

  /// The question of a map level (0 when none is configured or the level is outside 1..399) and its default.
  int GetQuestionId(int levelNo, int& defaultQuestionNo, bool useDemoLevels) const;
  /// The question of level 1..10 of the chapter named `bonusCategory`; 0 for any other name or level.
  int GetQuestionId(std::string_view bonusCategory, int levelNo) const;
  /// Sets map level `levelNo` (1..399) to a question; other numbers are ignored.
  void SetQuestion(int levelNo, int questionId);

  /// Rebuilds DemoLevelList from the preference "PlayerPrefsDebugTestLevels" (storing the built-in list when it is
  /// empty). Items that are not numbers are logged and skipped.
  void InitializeTestLevels();
  /// Applies the testers' overrides "DebugPrefs" + field name from the preferences.
  void ResetDebuggableParameters();
  /// Parses a comma-separated list of question ids; items that do not parse are logged and skipped.
  static std::vector<int> ParseLevelList(std::string_view text);

 private:
  template <std::size_t N>
  static constexpr std::array<int, N> Sequence(int first) {
    std::array<int, N> ids{};
    for (std::size_t i = 0; i < N; ++i) ids[i] = first + static_cast<int>(i);
    return ids;
  }
  static constexpr std::array<int, 30> DefaultChristmas() {
    std::array<int, 30> ids = Sequence<30>(1931);
    ids[3] = 1961;
    ids[4] = 1962;
    ids[6] = 1963;
    ids[7] = 1964;
    ids[8] = 1965;
    ids[9] = 1966;
    ids[12] = 1967;
    return ids;
  }
};

}  // namespace tessarel
