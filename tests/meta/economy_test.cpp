// The economy of a player who never pays and never watches a video, played forward with the shipped values: the
// daily bonus, the map gifts, the costs of hints and skips and the bonus chapters' entry fee.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "app/config/remote_config_models.h"
#include "app/levels/special_chapter_config.h"
#include "app/screens/win/win_progress_helper.h"
#include "core/config/config_assets.h"
#include "device/device_fixture.h"
#include "engine/storage/data_folder.h"
#include "meta/map/map_gifts_config.h"
#include "meta/phases/daily_bonus_config.h"
#include "profile/models/user_model.h"

namespace tessarel {
namespace {

struct Purse {
  int coins = 0;
  int hints = 0;
  int skips = 0;
};

class EconomyTest : public testing::DeviceTest {
 protected:
  EconomyTest() { ConfigAssets::SetFolder(PackagedContentFolder() / "config"); }

  int HintCost() const { return ConfigAssets::Load<FirebaseRemoteConfig>()->HintCost; }
  int SkipCost() const { return ConfigAssets::Load<FirebaseRemoteConfig>()->SkipCost; }

  /// Day 1 to 7 of the daily run.
  void ClaimDay(Purse& purse, int day) const {
    const auto rewards = ConfigAssets::Load<DailyBonusConfig>()->GetReward(day);
    ASSERT_TRUE(rewards) << "day " << day;
    for (const BonusDayItemInfoModel& reward : *rewards) {
      if (reward.RewardType == DailyRewardType::Coin) purse.coins += reward.Amount;
      if (reward.RewardType == DailyRewardType::Hint) purse.hints += reward.Amount;
      if (reward.RewardType == DailyRewardType::Skip) purse.skips += reward.Amount;
    }
  }

  /// A hint, or a skip (which needs the level's hint first): an owned one, else coins. False when neither is there.
  bool Pay(Purse& purse, bool skip) const {
    int& owned = skip ? purse.skips : purse.hints;
    const int cost = skip ? SkipCost() : HintCost();
    if (owned > 0) {
      --owned;
    } else if (purse.coins >= cost) {
      purse.coins -= cost;
    } else {
      return false;
    }
    return true;
  }
};

TEST_F(EconomyTest, AnyTwoDailyClaimsInARowGetAStuckPlayerPastTheLevel) {
  for (int first = 1; first <= 7; ++first) {
    Purse purse;
    ClaimDay(purse, first);
    ClaimDay(purse, first % 7 + 1);
    EXPECT_TRUE(Pay(purse, false) && Pay(purse, true)) << "days " << first << " and " << first % 7 + 1;
  }
}

TEST_F(EconomyTest, APlayerWhoNeverWatchesIsNeverShortAndEntersEveryChapterInTime) {
  // Fifteen levels a day, a hint on every fifth level and a skip as well on every 25th, and every bonus chapter paid
  // for once its fee leaves two hints and a skip in hand. The map gifts come in an even run of draws.
  const MapGiftsConfig& giftsConfig = *ConfigAssets::Load<MapGiftsConfig>();
  const auto gifts = MapGifts::Parse(giftsConfig.MapGiftsJson);
  ASSERT_TRUE(gifts);
  std::vector<int> starts;
  for (const auto& [category, start] : ConfigAssets::Load<SpecialChapterConfig>()->StartLevels())
    starts.push_back(start);
  std::sort(starts.begin(), starts.end());
  const int fee = ConfigAssets::Load<AdmostRemoteConfig>()->specLevelEntryCost;
  ASSERT_EQ(starts.size(), 11u);

  Purse purse{UserModel::StartCoin, UserModel::StartHint, UserModel::StartSkip};
  std::deque<int> waiting;
  int draws = 0;
  for (int level = 1, day = 0; level <= 374; ++level) {
    if ((level - 1) % 15 == 0) ClaimDay(purse, day++ % 7 + 1);
    if (std::binary_search(starts.begin(), starts.end(), level)) waiting.push_back(level);
    if (level % 5 == 0) {
      EXPECT_TRUE(Pay(purse, false)) << "no hint on level " << level;
    }
    if (level % 25 == 0) {
      EXPECT_TRUE(Pay(purse, true)) << "no skip on level " << level;
    }
    // The win page's one free claim, then the level's map gift.
    if (level == 1)
      purse.coins += WinProgressHelper::UpdateReward(75, ConfigAssets::Load<FirebaseRemoteConfig>()->MapGiftsReward);
    Gift gift;
    if (MapGiftsConfig::IsGiftLevel(level) &&
        giftsConfig.TryDrawGift(*gifts, level, gift, [&](int n) { return draws++ % n; })) {
      (gift.GiftType == 0 ? purse.coins : gift.GiftType == 1 ? purse.hints : purse.skips) += gift.Amount;
    }
    while (!waiting.empty() && purse.coins >= fee + 2 * HintCost() + SkipCost()) {
      purse.coins -= fee;
      EXPECT_LE(level - waiting.front(), 40) << "the chapter of level " << waiting.front() << " waits too long";
      waiting.pop_front();
    }
  }
  EXPECT_TRUE(waiting.empty()) << waiting.size() << " chapters never entered";
}

}  // namespace
}  // namespace tessarel
