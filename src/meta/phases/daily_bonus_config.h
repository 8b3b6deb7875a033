// The rewards of the seven daily-bonus days and their icons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

enum class DailyRewardType : std::int32_t { None = 0, Coin = 1, Hint = 2, Skip = 3, LuckyWheel = 4 };

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::DailyRewardType, {tessarel::DailyRewardType::None, "None"},
                    {tessarel::DailyRewardType::Coin, "Coin"}, {tessarel::DailyRewardType::Hint, "Hint"},
                    {tessarel::DailyRewardType::Skip, "Skip"}, {tessarel::DailyRewardType::LuckyWheel, "LuckyWheel"});

namespace tessarel {

/// One reward of a day.
struct BonusDayItemInfoModel {
  DailyRewardType RewardType = DailyRewardType::None;
  std::int32_t Amount = 0;
  /// Localisation key of the reward's title.
  std::string RewardKey;

  static void Describe(Record<BonusDayItemInfoModel>& record);
};

/// The configuration asset "Config/DailyBonusConfig".
class DailyBonusConfig final : public Object {
 public:
  std::string CoinRewardSprite;
  std::string HintRewardSprite;
  std::string SkipRewardSprite;
  std::string LuckyWheelRewardSprite;
  BonusDayItemInfoModel DayReward1;
  BonusDayItemInfoModel DayReward2;
  BonusDayItemInfoModel DayReward3;
  BonusDayItemInfoModel DayReward4;
  BonusDayItemInfoModel DayReward5;
  BonusDayItemInfoModel DayReward6;
  std::vector<BonusDayItemInfoModel> DayReward7Array;

  /// Days 1 to 6 give their one reward, day 7 its list; any other day nothing.
  std::optional<std::vector<BonusDayItemInfoModel>> GetReward(std::int32_t day) const;
  /// The picture of a kind; empty for None and unknown kinds.
  std::string GetIcon(DailyRewardType type) const;

  static void Describe(Type<DailyBonusConfig>& type);
};

}  // namespace tessarel
