// The profile records of the legacy save files, read once and converted (see UserModel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/models/bonus_category.h"

namespace tessarel::Obsolete {

struct Level {
  std::int32_t LN = 0;
  std::int32_t LQ = 0;
  /// Not persisted.
  std::int32_t defaultLQ = 0;
};

struct UserProfile {
  std::string UserId;
  std::int32_t Coin = 0;
  std::int32_t Hint = 0;
  std::int32_t Skip = 0;
  std::int32_t LevelIndex = 0;
  std::int32_t OpenedLevel = 0;
  std::vector<Level> PassedLevels;
  std::vector<Level> SkippedLevels;
  /// Not converted.
  std::vector<std::int32_t> DailyLevels;

  /// The record of a legacy JSON text: keys it lacks keep the values above and unknown keys are ignored. Nothing for
  /// text that is not such a record, and for an opened level that no map has.
  static std::optional<UserProfile> FromJson(std::string_view json);
};

/// The opened level of each bonus chapter; -1 when none.
struct BonusProfile {
  std::int32_t OpenedMovieTriviaLevel = -1;
  std::int32_t OpenedLogoTriviaLevel = -1;
  std::int32_t OpenedCityTriviaLevel = -1;
  std::int32_t OpenedBandTriviaLevel = -1;
  std::int32_t OpenedMovie2TriviaLevel = -1;
  std::int32_t OpenedMovie3TriviaLevel = -1;
  std::int32_t OpenedLogo2TriviaLevel = -1;
  std::int32_t OpenedBlackFridayTriviaLevel = -1;
  std::int32_t OpenedSpotOddTriviaLevel = -1;
  std::int32_t OpenedFillInTheBlanksTriviaLevel = -1;
  std::int32_t ChristLevel = -1;
  std::int32_t Christ2Level = -1;
  std::int32_t Christ3Level = -1;

  /// `progress` = the chapter's field; true when it is 0 or more. A category without a field is a programming error:
  /// logged as "Category <name> is not defined.", progress -1.
  bool TryGetProgress(BonusCategory category, std::int32_t& progress) const;

  static std::optional<BonusProfile> FromJson(std::string_view json);
};

}  // namespace tessarel::Obsolete
