/*
 * Binds the daily-bonus asset's fields to their names and answers two lookups on the loaded
 * values: the rewards of a day and the picture of a reward kind. Both lookups return copies, so
 * callers may keep or change the result without touching the configuration.
 */
#include "meta/phases/daily_bonus_config.h"

namespace tessarel {

void BonusDayItemInfoModel::Describe(Record<BonusDayItemInfoModel>& record) {
  record.Field("RewardType", &BonusDayItemInfoModel::RewardType)
      .Field("Amount", &BonusDayItemInfoModel::Amount)
      .Field("RewardKey", &BonusDayItemInfoModel::RewardKey);
}

// The quoted names are independent of the member names, so renaming a member does not rename its
// field.
void DailyBonusConfig::Describe(Type<DailyBonusConfig>& type) {
  type.Field("CoinRewardSprite", &DailyBonusConfig::CoinRewardSprite);
  type.Field("HintRewardSprite", &DailyBonusConfig::HintRewardSprite);
  type.Field("SkipRewardSprite", &DailyBonusConfig::SkipRewardSprite);
  type.Field("LuckyWheelRewardSprite", &DailyBonusConfig::LuckyWheelRewardSprite);
  type.Field("DayReward1", &DailyBonusConfig::DayReward1);
  type.Field("DayReward2", &DailyBonusConfig::DayReward2);
  type.Field("DayReward3", &DailyBonusConfig::DayReward3);
  type.Field("DayReward4", &DailyBonusConfig::DayReward4);
  type.Field("DayReward5", &DailyBonusConfig::DayReward5);
  type.Field("DayReward6", &DailyBonusConfig::DayReward6);
  type.Field("DayReward7Array", &DailyBonusConfig::DayReward7Array);
}

std::optional<std::vector<BonusDayItemInfoModel>> DailyBonusConfig::GetReward(std::int32_t day) const {
  const BonusDayItemInfoModel* single[] = {&DayReward1, &DayReward2, &DayReward3,
                                           &DayReward4, &DayReward5, &DayReward6};
  // The range check guards the array index: day 1 reads single[0] and day 6 reads single[5]. The
  // one reward is wrapped in a list so that callers treat it like day 7.
  if (day >= 1 && day <= 6) return std::vector<BonusDayItemInfoModel>{*single[day - 1]};
  if (day == 7) return DayReward7Array;
  return std::nullopt;
}

std::string DailyBonusConfig::GetIcon(DailyRewardType type) const {
  switch (type) {
    case DailyRewardType::Coin:
      return CoinRewardSprite;
    case DailyRewardType::Hint:
      return HintRewardSprite;
    case DailyRewardType::Skip:
      return SkipRewardSprite;
    case DailyRewardType::LuckyWheel:
      return LuckyWheelRewardSprite;
    default:
      return {};
  }
}

}  // namespace tessarel
