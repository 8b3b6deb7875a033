/*
 * Reads the two legacy save records from JSON into plain structs that UserModel converts. Each
 * FromJson reads strictly through profile_json, and a throw at any field ends the whole record:
 * the error is logged and nothing is returned, so a half-read profile never gets out.
 * TryGetProgress then maps a bonus category to its own field for the conversion.
 */
#include "profile/models/obsolete_profile.h"

#include "profile/models/json_fields.h"
#include "profile/models/user_model.h"
#include "profile/profile_log.h"

namespace tessarel::Obsolete {

namespace {

// Level means Obsolete::Level here, because the enclosing namespace is searched first. An absent
// list reads as empty and an absent number as 0, while an entry that is not an object throws
// through to FromJson.
std::vector<Level> ReadLevels(const nlohmann::ordered_json& object, const char* key) {
  std::vector<Level> levels;
  for (const auto& entry : profile_json::Array(object, key)) {
    const auto& record = profile_json::Object(entry);
    levels.push_back({profile_json::Int(record, "LN", 0), profile_json::Int(record, "LQ", 0), 0});
  }
  return levels;
}

}  // namespace

std::optional<UserProfile> UserProfile::FromJson(std::string_view json) {
  try {
    const auto object = profile_json::ParseObject(json);
    UserProfile user;
    user.UserId = profile_json::Text(object, "UserId", "");
    user.Coin = profile_json::Int(object, "Coin", 0);
    user.Hint = profile_json::Int(object, "Hint", 0);
    user.Skip = profile_json::Int(object, "Skip", 0);
    user.LevelIndex = profile_json::Int(object, "LevelIndex", 0);
    user.OpenedLevel = profile_json::Int(object, "OpenedLevel", 0);
    // Thrown inside the try, so it ends like broken JSON, with a log line and no record.
    // UserModel::FromJson applies the same limit to current profiles.
    if (user.OpenedLevel > UserModel::MaxOpenedLevel) throw profile_json::Unreadable("OpenedLevel is beyond any map");
    user.PassedLevels = ReadLevels(object, "PassedLevels");
    user.SkippedLevels = ReadLevels(object, "SkippedLevels");
    // Entries go straight to ToInt32, which has no fallback: a null field elsewhere takes its
    // default, but a null entry here makes the whole profile unreadable.
    for (const auto& day : profile_json::Array(object, "DailyLevels"))
      user.DailyLevels.push_back(profile_json::ToInt32(day, "DailyLevels"));
    return user;
  } catch (const std::exception& error) {
    ProfileLog().Error(std::string("The legacy profile cannot be read: ") + error.what());
    return std::nullopt;
  }
}

std::optional<BonusProfile> BonusProfile::FromJson(std::string_view json) {
  try {
    const auto object = profile_json::ParseObject(json);
    BonusProfile bonus;
    // Pairs each JSON key with the member it fills. The keys must match the legacy text exactly,
    // and the three Christmas ones do not follow the naming pattern of the rest.
    const std::pair<const char*, std::int32_t BonusProfile::*> fields[] = {
        {"OpenedMovieTriviaLevel", &BonusProfile::OpenedMovieTriviaLevel},
        {"OpenedLogoTriviaLevel", &BonusProfile::OpenedLogoTriviaLevel},
        {"OpenedCityTriviaLevel", &BonusProfile::OpenedCityTriviaLevel},
        {"OpenedBandTriviaLevel", &BonusProfile::OpenedBandTriviaLevel},
        {"OpenedMovie2TriviaLevel", &BonusProfile::OpenedMovie2TriviaLevel},
        {"OpenedMovie3TriviaLevel", &BonusProfile::OpenedMovie3TriviaLevel},
        {"OpenedLogo2TriviaLevel", &BonusProfile::OpenedLogo2TriviaLevel},
        {"OpenedBlackFridayTriviaLevel", &BonusProfile::OpenedBlackFridayTriviaLevel},
        {"OpenedSpotOddTriviaLevel", &BonusProfile::OpenedSpotOddTriviaLevel},
        {"OpenedFillInTheBlanksTriviaLevel", &BonusProfile::OpenedFillInTheBlanksTriviaLevel},
        {"ChristLevel", &BonusProfile::ChristLevel},
        {"Christ2Level", &BonusProfile::Christ2Level},
        {"Christ3Level", &BonusProfile::Christ3Level},
    };
    // An absent or null key gives -1, so a text holding only ChristLevel 2 sets that field to 2
    // and leaves the other twelve at -1.
    for (const auto& [key, field] : fields) bonus.*field = profile_json::Int(object, key, -1);
    return bonus;
  } catch (const std::exception& error) {
    ProfileLog().Error(std::string("The legacy bonus profile cannot be read: ") + error.what());
    return std::nullopt;
  }
}

bool BonusProfile::TryGetProgress(BonusCategory category, std::int32_t& progress) const {
  switch (category) {
    case BonusCategory::Movie:
      progress = OpenedMovieTriviaLevel;
      break;
    case BonusCategory::Logo:
      progress = OpenedLogoTriviaLevel;
      break;
    case BonusCategory::City:
      progress = OpenedCityTriviaLevel;
      break;
    case BonusCategory::Band:
      progress = OpenedBandTriviaLevel;
      break;
    case BonusCategory::Movie2:
      progress = OpenedMovie2TriviaLevel;
      break;
    case BonusCategory::Movie3:
      progress = OpenedMovie3TriviaLevel;
      break;
    case BonusCategory::Logo2:
      progress = OpenedLogo2TriviaLevel;
      break;
    case BonusCategory::BlackFriday:
      progress = OpenedBlackFridayTriviaLevel;
      break;
    case BonusCategory::SpotOdd:
      progress = OpenedSpotOddTriviaLevel;
      break;
    case BonusCategory::FillInTheBlanks:
      progress = OpenedFillInTheBlanksTriviaLevel;
      break;
    case BonusCategory::Christmas:
      progress = ChristLevel;
      break;
    case BonusCategory::Christmas2:
      progress = Christ2Level;
      break;
    case BonusCategory::Christmas3:
      progress = Christ3Level;
      break;
    // None and Emoji end up here. A category given a field needs a case above, a row in the
    // FromJson table and a place in the order list of UserModel::ImportOldBonusUser.
    default:
      progress = -1;
      ProfileLog().Error("Category " + EnumName(category) + " is not defined.");
      return false;
  }
  // 0 counts as opened and gives true; -1 gives false without a log, unlike the default case.
  return progress >= 0;
}

}  // namespace tessarel::Obsolete
