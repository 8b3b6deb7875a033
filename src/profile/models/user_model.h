// The player's profile as one plain record, and its stored JSON form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "profile/models/level.h"
#include "profile/models/obsolete_profile.h"

namespace tessarel {

/// The profile: the player's id, the four counted goods, the map position, the daily-reward state, the levels passed
/// and skipped and the progress in each bonus chapter. Its JSON form (under "PlayerPrefSavedUser" and in the cloud
/// field "User") is one compact object with the keys in field order; `defaultLQ` and the constants are never written.
struct UserModel {
  static constexpr std::int32_t StartCoin = 50;
  static constexpr std::int32_t StartHint = 0;
  static constexpr std::int32_t StartSkip = 0;
  static constexpr const char* PlayerPrefKeyUniqueId = "PlayerPrefKeyUniqueId";
  static constexpr const char* PlayerPrefKeyLuckyWheelBonus = "PlayerPrefKeyLuckyWheelBonus";
  /// The highest opened level a readable copy may have. A larger one is damage: the merge builds a record for every
  /// level below it.
  static constexpr std::int32_t MaxOpenedLevel = 100000;

  std::string UserId;
  std::int32_t Coin = StartCoin;
  std::int32_t Hint = StartHint;
  std::int32_t Skip = StartSkip;
  std::int32_t LuckyWheel = 0;
  std::int32_t LevelIndex = 1;
  std::int32_t OpenedLevel = 1;
  /// Round-trip date text; empty when none.
  std::string LastRewardTime;
  std::int32_t LastDailyReward = 0;
  LevelList PassedLevels = MakeLevelList();
  LevelList SkippedLevels = MakeLevelList();
  ChapterList BonusProgress = MakeChapterList();

  /// A new profile with the id of GetUniqueId().
  UserModel();
  explicit UserModel(std::string userId);
  /// The conversion of a legacy profile; `oldBonusUser` may be absent.
  UserModel(const Obsolete::UserProfile& oldUser, const Obsolete::BonusProfile* oldBonusUser);

  void ImportOldUser(const Obsolete::UserProfile& oldUser);
  void ImportOldBonusUser(const Obsolete::BonusProfile* oldBonusUser);

  /// The preference "PlayerPrefKeyUniqueId" when set, else DeviceUniqueIdentifier().
  static std::string GetUniqueId();
  /// The platform's secure device id when, trimmed, it is longer than 4 characters (returned untrimmed); otherwise the
  /// engine's device id.
  static std::string DeviceUniqueIdentifier();
  static std::string DeviceUniqueIdentifier(std::string_view secureId, std::string_view engineId);

  /// The compact JSON form.
  std::string ToJson() const;
  /// The profile of a JSON text; keys it lacks take the values of a new profile. Nothing for text that is not a
  /// profile (bad JSON, a value of the wrong kind or range, an opened level above MaxOpenedLevel).
  static std::optional<UserModel> FromJson(std::string_view json);

  /// The text for logs: id, goods, levels, list sizes, the daily reward and the opened bonus chapters.
  std::string ToString() const;
};

using UserModelPtr = std::shared_ptr<UserModel>;

}  // namespace tessarel
