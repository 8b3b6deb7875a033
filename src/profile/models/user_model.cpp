/*
 * Builds the profile record from a new id, a legacy record or stored JSON, and turns it back into
 * JSON or a log text. The legacy path runs ImportOldUser and then ImportOldBonusUser, which adds
 * to the chapter list the first one leaves. FromJson returns a complete record or logs and returns
 * nothing. Lists are filled as plain vectors first and only then wrapped as shared constant lists,
 * since they may not change once set.
 */
#include "profile/models/user_model.h"

#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "engine/text/format.h"
#include "profile/models/json_fields.h"
#include "profile/profile_log.h"

namespace tessarel {

namespace {

using Json = nlohmann::ordered_json;

// A null list is written as an empty array. defaultLQ is left out, which is why ReadLevels brings
// it back as 0.
Json LevelsJson(const LevelList& levels) {
  Json array = Json::array();
  if (levels)
    for (const Level& level : *levels) array.push_back(Json{{"LN", level.LN}, {"LQ", level.LQ}});
  return array;
}

Json ChaptersJson(const ChapterList& chapters) {
  Json array = Json::array();
  if (chapters)
    for (const BonusChapter& c : *chapters)
      array.push_back(Json{{"Chapter", c.Chapter}, {"OpenedLevel", c.OpenedLevel}});
  return array;
}

// The result is never null, even when the key is absent, and one malformed entry throws and so
// rejects the whole profile.
LevelList ReadLevels(const Json& object, const char* key) {
  std::vector<Level> levels;
  for (const auto& entry : profile_json::Array(object, key)) {
    const auto& record = profile_json::Object(entry);
    levels.push_back({profile_json::Int(record, "LN", 0), profile_json::Int(record, "LQ", 0), 0});
  }
  return MakeLevelList(std::move(levels));
}

// A record without OpenedLevel reads as locked. Names are kept as they stand; an unknown one is
// noticed only when BonusChapter::Category() parses it.
ChapterList ReadChapters(const Json& object, const char* key) {
  std::vector<BonusChapter> chapters;
  for (const auto& entry : profile_json::Array(object, key)) {
    const auto& record = profile_json::Object(entry);
    BonusChapter chapter;
    chapter.Chapter = profile_json::Text(record, "Chapter", "");
    chapter.OpenedLevel = profile_json::Int(record, "OpenedLevel", -1);
    chapters.push_back(std::move(chapter));
  }
  return MakeChapterList(std::move(chapters));
}

// The two Level types are unrelated structs, so the fields are copied one by one.
std::vector<Level> ConvertLevels(const std::vector<Obsolete::Level>& old) {
  std::vector<Level> levels;
  levels.reserve(old.size());
  for (const auto& level : old) levels.push_back({level.LN, level.LQ, level.defaultLQ});
  return levels;
}

}  // namespace

UserModel::UserModel() : UserModel(GetUniqueId()) {}

UserModel::UserModel(std::string userId) : UserId(std::move(userId)) {}

// The order matters: ImportOldUser replaces BonusProgress with an empty list, so running it second
// would drop the imported chapters.
UserModel::UserModel(const Obsolete::UserProfile& oldUser, const Obsolete::BonusProfile* oldBonusUser) {
  ImportOldUser(oldUser);
  ImportOldBonusUser(oldBonusUser);
}

void UserModel::ImportOldUser(const Obsolete::UserProfile& oldUser) {
  UserId = oldUser.UserId;
  Coin = oldUser.Coin;
  Hint = oldUser.Hint;
  Skip = oldUser.Skip;
  LevelIndex = oldUser.LevelIndex;
  OpenedLevel = oldUser.OpenedLevel;
  // The legacy record has no fields for the lucky wheel and the daily reward, so these come from
  // the preferences. Without attached storage they keep their member defaults.
  if (AppStorage::IsAttached()) {
    const Preferences& preferences = AppStorage::preferences();
    LuckyWheel = static_cast<std::int32_t>(preferences.GetInt(PlayerPrefKeyLuckyWheelBonus, 0));
    LastRewardTime = preferences.GetText("LastRewardTime", "");
    LastDailyReward = static_cast<std::int32_t>(preferences.GetInt("LastDailyReward", 0));
  }
  PassedLevels = MakeLevelList(ConvertLevels(oldUser.PassedLevels));
  SkippedLevels = MakeLevelList(ConvertLevels(oldUser.SkippedLevels));
  BonusProgress = MakeChapterList();
}

void UserModel::ImportOldBonusUser(const Obsolete::BonusProfile* oldBonusUser) {
  if (oldBonusUser == nullptr) return;
  // Chapters are appended in this order, which differs from the enum's. None and Emoji are absent
  // because TryGetProgress has no field for them and would log an error.
  static constexpr BonusCategory order[] = {BonusCategory::Movie,     BonusCategory::Movie2,
                                            BonusCategory::Movie3,    BonusCategory::Logo,
                                            BonusCategory::Logo2,     BonusCategory::City,
                                            BonusCategory::Band,      BonusCategory::BlackFriday,
                                            BonusCategory::SpotOdd,   BonusCategory::FillInTheBlanks,
                                            BonusCategory::Christmas, BonusCategory::Christmas2,
                                            BonusCategory::Christmas3};
  // The held list is constant and may be shared, so it is copied, extended and then set as a new
  // list.
  std::vector<BonusChapter> chapters = BonusProgress ? *BonusProgress : std::vector<BonusChapter>{};
  for (const BonusCategory category : order) {
    std::int32_t progress = -1;
    // Only opened chapters are added: Movie at 4 and Logo at -1 give the single entry Movie 4.
    if (oldBonusUser->TryGetProgress(category, progress)) chapters.emplace_back(category, progress);
  }
  BonusProgress = MakeChapterList(std::move(chapters));
}

std::string UserModel::GetUniqueId() {
  if (AppStorage::IsAttached()) {
    // A stored id takes precedence over the device's, so the profile keeps its id even if the
    // device id changes.
    if (const auto stored = AppStorage::preferences().GetText(PlayerPrefKeyUniqueId)) return *stored;
  }
  return DeviceUniqueIdentifier();
}

std::string UserModel::DeviceUniqueIdentifier() {
  // A desktop has no secure device setting, so the engine's id of this data folder stands in.
  return DeviceUniqueIdentifier({}, AppStorage::IsAttached() ? AppStorage::app().deviceId : std::string());
}

// Uses the secure id only if more than 4 characters remain between its outer blanks. " ab12 " has
// first 1 and last 4, which makes 4, so the engine id is returned; "ab123" makes 5 and is used.
// The trimming only measures: a chosen secure id is returned with its blanks.
std::string UserModel::DeviceUniqueIdentifier(std::string_view secureId, std::string_view engineId) {
  const auto first = secureId.find_first_not_of(" \t\r\n\v\f");
  const auto last = secureId.find_last_not_of(" \t\r\n\v\f");
  // A text of blanks alone has no first character to count from and is taken as length 0.
  const std::size_t trimmed = first == std::string_view::npos ? 0 : last - first + 1;
  return std::string(trimmed > 4 ? secureId : engineId);
}

std::string UserModel::ToJson() const {
  // ordered_json writes the keys in the order given here. The texts must be valid UTF-8, because
  // dump() throws on anything else.
  const Json json{{"UserId", UserId},
                  {"Coin", Coin},
                  {"Hint", Hint},
                  {"Skip", Skip},
                  {"LuckyWheel", LuckyWheel},
                  {"LevelIndex", LevelIndex},
                  {"OpenedLevel", OpenedLevel},
                  {"LastRewardTime", LastRewardTime},
                  {"LastDailyReward", LastDailyReward},
                  {"PassedLevels", LevelsJson(PassedLevels)},
                  {"SkippedLevels", LevelsJson(SkippedLevels)},
                  {"BonusProgress", ChaptersJson(BonusProgress)}};
  return json.dump();
}

std::optional<UserModel> UserModel::FromJson(std::string_view text) {
  try {
    const Json object = profile_json::ParseObject(text);
    // Built from a text so that the default constructor does not look up an id before it is known
    // whether the key is there.
    UserModel user(std::string{});
    const auto userId = object.find("UserId");
    // Only an absent key gets this installation's id; a key that is present but null takes the
    // fallback text instead.
    user.UserId = userId == object.end() ? GetUniqueId() : profile_json::Text(object, "UserId", "");
    // Absent goods get the start values here, whereas the legacy reader falls back to 0.
    user.Coin = profile_json::Int(object, "Coin", StartCoin);
    user.Hint = profile_json::Int(object, "Hint", StartHint);
    user.Skip = profile_json::Int(object, "Skip", StartSkip);
    user.LuckyWheel = profile_json::Int(object, "LuckyWheel", 0);
    user.LevelIndex = profile_json::Int(object, "LevelIndex", 1);
    user.OpenedLevel = profile_json::Int(object, "OpenedLevel", 1);
    // Refused here rather than capped as in MergeUser, so a stored number past the limit loses the
    // whole record to the catch below.
    if (user.OpenedLevel > MaxOpenedLevel) throw profile_json::Unreadable("OpenedLevel is beyond any map");
    user.LastRewardTime = profile_json::Text(object, "LastRewardTime", "");
    user.LastDailyReward = profile_json::Int(object, "LastDailyReward", 0);
    user.PassedLevels = ReadLevels(object, "PassedLevels");
    user.SkippedLevels = ReadLevels(object, "SkippedLevels");
    user.BonusProgress = ReadChapters(object, "BonusProgress");
    return user;
  } catch (const std::exception& error) {
    ProfileLog().Error(std::string("A stored profile cannot be read: ") + error.what());
    return std::nullopt;
  }
}

// Gives a text for the log, not for reading back: id u1 with 120 coins and 3 hints starts "u1:
// Coins(120) Hints(3)". Lists appear only as their sizes, with a null list as 0.
std::string UserModel::ToString() const {
  const auto size = [](const auto& list) { return static_cast<std::int32_t>(list ? list->size() : 0); };
  std::string text = UserId + ":";
  text += Format(" Coins({0})", Coin);
  text += Format(" Hints({0})", Hint);
  text += Format(" Skips({0})", Skip);
  text += Format(" LuckyWheels({0})", LuckyWheel);
  text += Format(" Level({0})", LevelIndex);
  text += Format(" Opened({0})", OpenedLevel);
  text += Format(" Passed({0})", size(PassedLevels));
  text += Format(" Skipped({0})", size(SkippedLevels));
  text += Format("\nDaily: ({0}){1}\n", LastDailyReward, LastRewardTime);
  // Locked chapters are left out, so a profile with none opened ends after the daily line.
  if (BonusProgress)
    for (const BonusChapter& chapter : *BonusProgress)
      if (chapter.OpenedLevel >= 0) text += Format(" {0}({1})", chapter.Chapter, chapter.OpenedLevel);
  return text;
}

}  // namespace tessarel
