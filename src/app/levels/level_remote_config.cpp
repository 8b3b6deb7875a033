/*
 * Binds the level table's fields to their serialized names and remote keys, and answers which
 * question a level plays. Describe sets up the bindings, giving plain fields a reader alone and
 * remote ones an entry that prints and applies text as well. The lookups then read whatever those
 * bindings, SetQuestion or the testers' preferences last left in the object's arrays. Level
 * numbers count from 1 and the arrays from 0, so each access checks its range first and then
 * subtracts one. An id of 0 is the answer for a level that is out of range or unconfigured.
 */
#include "app/levels/level_remote_config.h"

#include <charconv>

#include "app/levels/keyed_map_field.h"
#include "core/config/config_assets.h"
#include "core/config/remote_setting.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(LevelRemoteConfig);

namespace {

using Config = LevelRemoteConfig;

/// Fields "<prefix>1" ... "<prefix>N" over one array; remote under "<remotePrefix>1" ... when a remote prefix is given.
template <std::size_t N>
void ArrayFields(Type<Config>& type, const std::string& prefix, std::array<int, N> Config::*member,
                 const std::string& remotePrefix = {}) {
  // The lambdas below outlive this loop, so they capture the member pointer and index by value and
  // take the object as an argument. Capturing by reference would leave them dangling.
  for (std::size_t i = 0; i < N; ++i) {
    const std::string name = prefix + std::to_string(i + 1);
    const std::string key = remotePrefix.empty() ? std::string() : remotePrefix + std::to_string(i + 1);
    type.info().fields.push_back({name, FieldOptions{key, {}},
                                  [member, i](Object& self, const Data& data, BuildContext* context) {
                                    FieldReader<int>::Read(data, (static_cast<Config&>(self).*member)[i], context);
                                  },
                                  [member, i](const Object& from, Object& to, const CloneMap&) {
                                    (static_cast<Config&>(to).*member)[i] =
                                        (static_cast<const Config&>(from).*member)[i];
                                  }});
    // An empty key means the family was described without a remote prefix: its fields can still be
    // read and cloned, but get no remote entry here.
    if (key.empty()) continue;
    RemoteFieldInfo info{name, RemoteSetting{key, false, RemoteParser::None}, RemoteKind::Int32, key, {}, {}};
    info.text = [member, i](const Object& asset) {
      return std::to_string((static_cast<const Config&>(asset).*member)[i]);
    };
    info.apply = [member, i, key](Object& asset, std::string_view text) {
      return detail::ApplyRemoteText((static_cast<Config&>(asset).*member)[i], text, RemoteParser::None, key);
    };
    detail::AddRemoteField(type.info().name, std::move(info));
  }
}

void MakeListable() { Sorvane::Listable<LevelRemoteConfig>(); }

// A chapter's ten levels: the family array and where the chapter's part begins in it.
struct ChapterFields {
  std::string_view name;
  // Points into the arrays of the config being queried, so it must not outlive that object.
  const int* first;
};

// Parses a whole item as a 32-bit integer, or gives nothing. std::from_chars accepts neither
// leading spaces nor a plus sign, so both are stripped first: " 292" gives 292.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects a partly numeric item: "12a" stops at the "a" and yields nothing instead
  // of 12. A number too large for 32 bits fails through the error code.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, MakeListable);

void LevelRemoteConfig::Describe(Type<LevelRemoteConfig>& type) {
  // Bound with Field and not RemoteField, as are Defaults and DemoLevelList below, so no remote
  // key is given for it.
  type.Field("IsBackupLevelsActive", &Config::IsBackupLevelsActive);
  RemoteField(type, "riddleBonusLevelsEnabled", &Config::riddleBonusLevelsEnabled, {"riddleBonusLevelsEnabled"});
  RemoteField(type, "bonusLevelsEnabled", &Config::bonusLevelsEnabled, {"bonusLevelsEnabled"});
  RemoteField(type, "emojiLevelsEnabled", &Config::emojiLevelsEnabled, {"emojiLevelsEnabled"});
  RemoteField(type, "specLevelEntrance", &Config::specLevelEntrance, {"specLevelEntrance"});
  RemoteField(type, "christmasLevelsEnabled", &Config::christmasLevelsEnabled, {"christmasLevelsEnabled"});
  // The remote key can differ from the field name: most start levels add "new" in front, while
  // emojiStartLevel keeps its own name. Renaming either side breaks the match with stored or
  // served values.
  RemoteField(type, "movieStartLevel", &Config::movieStartLevel, {"newmovieStartLevel"});
  RemoteField(type, "movie2StartLevel", &Config::movie2StartLevel, {"newmovie2StartLevel"});
  RemoteField(type, "movie3StartLevel", &Config::movie3StartLevel, {"newmovie3StartLevel"});
  RemoteField(type, "logo2StartLevel", &Config::logo2StartLevel, {"newlogo2StartLevel"});
  RemoteField(type, "cityStartLevel", &Config::cityStartLevel, {"newcityStartLevel"});
  RemoteField(type, "bandStartLevel", &Config::bandStartLevel, {"newbandStartLevel"});
  RemoteField(type, "logoStartLevel", &Config::logoStartLevel, {"newlogoStartLevel"});
  RemoteField(type, "blackFridayStartLevel", &Config::blackFridayStartLevel, {"newblackFridayStartLevel"});
  RemoteField(type, "spotOddStartLevel", &Config::spotOddStartLevel, {"newspotOddStartLevel"});
  RemoteField(type, "fillInTheBlanksStartLevel", &Config::fillInTheBlanksStartLevel, {"newfillInTheBlanksStartLevel"});
  RemoteField(type, "christmasStartLevel", &Config::christmasStartLevel, {"newchristmasStartLevel"});
  RemoteField(type, "christmas2StartLevel", &Config::christmas2StartLevel, {"newchristmas2StartLevel"});
  RemoteField(type, "christmas3StartLevel", &Config::christmas3StartLevel, {"newchristmas3StartLevel"});
  RemoteField(type, "emojiStartLevel", &Config::emojiStartLevel, {"emojiStartLevel"});
  // The one array with a remote prefix: Level[0] is field "Level1" and remote key "newLevel1".
  ArrayFields(type, "Level", &Config::Level, "newLevel");
  ArrayFields(type, "Movie", &Config::Movie);
  ArrayFields(type, "Logo", &Config::Logo);
  ArrayFields(type, "City", &Config::City);
  ArrayFields(type, "Band", &Config::Band);
  ArrayFields(type, "BlackFriday", &Config::BlackFriday);
  ArrayFields(type, "SpotOdd", &Config::SpotOdd);
  ArrayFields(type, "FillInTheBlanks", &Config::FillInTheBlanks);
  ArrayFields(type, "Christmas", &Config::Christmas);
  ArrayFields(type, "Emoji", &Config::Emoji);
  type.Field("Defaults", &Config::Defaults);
  type.Field("DemoLevelList", &Config::DemoLevelList);
}

LevelRemoteConfig* LevelRemoteConfig::Instance() { return ConfigAssets::Load<LevelRemoteConfig>(); }

int LevelRemoteConfig::GetQuestionId(int levelNo, int& defaultQuestionNo, bool useDemoLevels) const {
  // The default is filled in before any return, so the caller has it even when the id comes from
  // the testers' list or is 0.
  const auto found = Defaults.find(levelNo);
  defaultQuestionNo = found != Defaults.end() ? found->second : 0;
  // Levels beyond the end of the testers' list fall through to the normal table. With the 30
  // built-in entries, level 3 plays 313 and level 31 reads Level[30].
  if (useDemoLevels && IsBackupLevelsActive && !DemoLevelList.empty() && levelNo >= 1 &&
      levelNo <= static_cast<int>(DemoLevelList.size()))
    return DemoLevelList[static_cast<std::size_t>(levelNo - 1)];
  if (levelNo < 1 || levelNo > MaxMapLevel) return 0;
  return Level[static_cast<std::size_t>(levelNo - 1)];
}

int LevelRemoteConfig::GetQuestionId(std::string_view bonusCategory, int levelNo) const {
  if (levelNo < 1 || levelNo > 10) return 0;
  // Chapters of one family share an array in blocks of ten. Level 3 of "Movie2" reads Movie[12],
  // which is 942 by default. A new chapter needs ten entries from its start, since the lookup
  // checks only the level number.
  const ChapterFields chapters[] = {
      {"Movie", &Movie[0]},
      {"Movie2", &Movie[10]},
      {"Movie3", &Movie[20]},
      {"Logo", &Logo[0]},
      {"Logo2", &Logo[10]},
      {"City", &City[0]},
      {"Band", &Band[0]},
      {"BlackFriday", &BlackFriday[0]},
      {"SpotOdd", &SpotOdd[0]},
      {"FillInTheBlanks", &FillInTheBlanks[0]},
      {"Christmas", &Christmas[0]},
      {"Christmas2", &Christmas[10]},
      {"Christmas3", &Christmas[20]},
      {"Emoji", &Emoji[0]},
  };
  for (const auto& chapter : chapters)
    if (chapter.name == bonusCategory) return chapter.first[levelNo - 1];
  return 0;
}

void LevelRemoteConfig::SetQuestion(int levelNo, int questionId) {
  if (levelNo < 1 || levelNo > MaxMapLevel) return;
  Level[static_cast<std::size_t>(levelNo - 1)] = questionId;
}

std::vector<int> LevelRemoteConfig::ParseLevelList(std::string_view text) {
  std::vector<int> ids;
  std::size_t at = 0;
  // The last item has no comma, so its end is clamped to the text's length and the next start
  // lands one past it, ending the loop. For "282, 292" the starts are 0, 4 and then 9, beyond the
  // length of 8.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    const std::string_view item = text.substr(at, end - at);
    at = end + 1;
    // Doubled or trailing commas are skipped silently, but an item of spaces alone is not empty
    // here and is logged as unparsable.
    if (item.empty()) continue;
    if (const auto id = ParseInt(item)) {
      ids.push_back(*id);
    } else {
      Log(LogSeverity::Error, "Cannot parse " + std::string(item) + " as integer.");
    }
  }
  return ids;
}

void LevelRemoteConfig::InitializeTestLevels() {
  if (!AppStorage::IsAttached()) return;
  Preferences& preferences = AppStorage::preferences();
  std::string text = preferences.GetText(PlayerPrefsDebugTestLevels, "");
  if (text.empty()) {
    text = std::string(BuiltInTestLevels);
    // Storing the built-in list puts it in the preference, where later calls read it back.
    preferences.SetText(PlayerPrefsDebugTestLevels, text);
  }
  DemoLevelList = ParseLevelList(text);
}

void LevelRemoteConfig::ResetDebuggableParameters() {
  if (!AppStorage::IsAttached()) return;
  Preferences& preferences = AppStorage::preferences();
  // The current value is passed as the fallback, so a preference that was never set leaves the
  // field as it is.
  emojiLevelsEnabled = PreferencesExt::GetBool(preferences, "DebugPrefsemojiLevelsEnabled", emojiLevelsEnabled);
  specLevelEntrance = static_cast<int>(preferences.GetInt("DebugPrefsspecLevelEntrance", specLevelEntrance));
}

}  // namespace tessarel
