/*
 * Decides from the stored claim and the clock whether a daily reward or a missed one is due, and
 * pays it out. Refresh feeds the profile's two values to Compute and keeps the result in check_,
 * which the queries and both claims read. A claim stores the next day and the time, grants the
 * rewards and refreshes, so check_ matches the profile again. The stored day is the one to be
 * granted next, not the one granted last: 4 means day 4 is still to come, 8 that day 7 was
 * claimed.
 */
#include "meta/phases/daily_bonus_helper.h"

#include <fmt/format.h>

#include <cstdlib>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "core/extensions/date_time_ext.h"
#include "core/logging/extensions.h"
#include "meta/phases/daily_bonus_config.h"
#include "profile/profile_manager.h"

namespace tessarel {

DailyRewardCheck DailyRewardCheck::Compute(const std::string& lastRewardTimeText, std::int32_t lastDailyReward,
                                           const DateTime& now, bool missedRewardEnabled) {
  DailyRewardCheck check;
  check.lastReward = lastDailyReward;
  check.anyRewardGivenBefore = DateTimeExt::TryParseDateTime(lastRewardTimeText, check.lastRewardTime);
  // An unreadable claim time or a stored day of 0 starts the week: day 1 is granted, and
  // availableReward becomes 2, the day that will be stored after it.
  if (!check.anyRewardGivenBefore || lastDailyReward == 0) {
    check.availableReward = 2;
    check.lastReward = 1;
  } else {
    // Whole days of the absolute difference: a claim time ahead of the clock counts like one behind it.
    const std::int64_t days = std::llabs(now.ticks - check.lastRewardTime.ticks) / DateTime::kTicksPerDay;
    // Nothing today, and nothing once the week is done (below): two reasons, one answer.
    if (days == 0) {  // NOLINT(bugprone-branch-clone)
      // Whole days are counted, so a claim 23 hours old still gives 0 here.
      check.availableReward = 0;
    } else if (!missedRewardEnabled) {
      // With 4 stored and one whole day passed, availableReward becomes 5 while lastReward stays
      // 4, the day to grant.
      if (days == 1 && lastDailyReward < 8) {
        check.availableReward = lastDailyReward + 1;
      } else {
        // Without the missed offer, a gap of two days or more, or a finished week (8 stored),
        // starts again at day 1.
        check.availableReward = 2;
        check.lastReward = 1;
      }
    } else if (lastDailyReward >= 8) {
      // With the missed offer switched on, a finished week does not start over; the state ends as
      // Checked.
      check.availableReward = 0;
    } else if (days >= 2) {
      // With 4 stored and three days passed, day 4 becomes the missed day. availableReward stays
      // 0, so ClaimPrize grants nothing meanwhile.
      check.missedReward = lastDailyReward;
    } else {
      check.availableReward = lastDailyReward + 1;
    }
  }

  // The state follows from the numbers above. A missed day is tested before a daily one, since its
  // availableReward of 0 would otherwise read as Checked.
  if (!check.anyRewardGivenBefore) {
    check.state = DailyRewardCheckState::WaitingDailyReward;
  } else if (missedRewardEnabled && check.missedReward >= 1) {
    check.state = DailyRewardCheckState::WaitingMissedReward;
  } else {
    check.state =
        check.availableReward != 0 ? DailyRewardCheckState::WaitingDailyReward : DailyRewardCheckState::Checked;
  }
  return check;
}

DailyBonusHelper::DailyBonusHelper() : DailyBonusHelper([] { return GameManager::Now(); }) {}

// now_ is initialised before the body runs, which matters because Refresh calls it.
DailyBonusHelper::DailyBonusHelper(std::function<DateTime()> now) : now_(std::move(now)) { Refresh(); }

bool DailyBonusHelper::IsMissedRewardEnabled() { return RemoteConfigManager::AdmostConfig().missedDailyRewardRV; }

void DailyBonusHelper::Refresh() {
  const auto* profile = ProfileManager::Instance();
  // A profile that is not ready is treated as absent. The stored day is then 0, which Compute
  // answers with day 1 due.
  if (profile && !profile->IsReady()) profile = nullptr;
  const std::string lastTime = profile ? profile->Get<std::string>("LastRewardTime") : std::string();
  const std::int32_t lastDay = profile ? profile->Get<std::int32_t>("LastDailyReward") : 0;
  check_ = DailyRewardCheck::Compute(lastTime, lastDay, now_(), IsMissedRewardEnabled());
}

bool DailyBonusHelper::IsDailyMissedRewardAvailable() const {
  // The state is tested first, so the ads manager is asked only while a missed day waits.
  return check_.state == DailyRewardCheckState::WaitingMissedReward && AdsManager::Instance() &&
         AdsManager::Instance()->IsAdReady("REWARDED");
}

void DailyBonusHelper::InitiateDailyBonusPhase() {
  if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::DailyBonus, HeadGuiState::None);
}

void DailyBonusHelper::InitiateDailyMissedRewardPhase() {
  if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::DailyMissedBonus, HeadGuiState::None);
  // Refresh leaves this flag alone, so one helper offers the missed day through its phase at most
  // once.
  isDailyMissedBonusOffered_ = true;
}

void DailyBonusHelper::StoreClaim(std::int32_t nextDay) {
  auto* profile = ProfileManager::Instance();
  if (!profile) return;
  // Day and time are written as a pair because Compute judges them together; a new day with an old
  // time would look due or missed at once.
  profile->Set("LastDailyReward", ModelValue(nextDay));
  profile->Set("LastRewardTime", ModelValue(DateTimeExt::Convert(now_())));
}

void DailyBonusHelper::ClaimPrize(const DailyBonusConfig& config) {
  if (check_.availableReward > 0) {
    const auto day = check_.lastReward;
    // With 7 stored, day 7's list is granted and 8 is stored, which marks the week as done.
    StoreClaim(day + 1);
    Grant(config, day);
  }
  Refresh();
}

void DailyBonusHelper::ClaimMissedPrize(const DailyBonusConfig& config) {
  if (check_.missedReward > 0) {
    const auto day = check_.missedReward;
    // Claiming missed day 4 stores 5 with the current time, so the run continues and day 5 falls
    // due after one whole day.
    StoreClaim(day + 1);
    Grant(config, day);
  }
  Refresh();
}

void DailyBonusHelper::Reset() {
  auto* profile = ProfileManager::Instance();
  if (!profile) return;
  // check_ keeps its old result here; the restart shows after the next Refresh.
  profile->Set("LastDailyReward", ModelValue(std::int32_t{0}));
  profile->Set("LastRewardTime", ModelValue(std::string()));
}

void DailyBonusHelper::Grant(const DailyBonusConfig& config, std::int32_t day) {
  auto* profile = ProfileManager::Instance();
  const auto rewards = config.GetReward(day);
  // GetReward gives nothing for a day outside 1 to 7, and the grant then ends without a change.
  if (!profile || !rewards) return;
  for (const auto& reward : *rewards) {
    switch (reward.RewardType) {
      case DailyRewardType::Coin:
        profile->AddCoin(reward.Amount);
        break;
      case DailyRewardType::Hint:
        profile->AddHint(reward.Amount);
        break;
      case DailyRewardType::Skip:
        profile->AddSkip(reward.Amount);
        break;
      case DailyRewardType::LuckyWheel:
        profile->AddLuckyWheel(reward.Amount);
        break;
      // None and unknown kinds are logged and skipped; the remaining rewards of the day are still
      // granted.
      default:
        Extensions::Error(*this, fmt::format("{} is not implemented", EnumName(reward.RewardType)));
        break;
    }
  }
}

}  // namespace tessarel
