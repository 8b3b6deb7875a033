// The daily bonus: a run of seven reward days, and the offer to claim a missed day for a rewarded video.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/time/date_time.h"

namespace tessarel {

class DailyBonusConfig;

/// Where the daily check stands.
enum class DailyRewardCheckState { None = 0, WaitingDailyReward = 1, WaitingMissedReward = 2, Checked = 3 };

/// What the daily check makes of the stored claim and the clock.
struct DailyRewardCheck {
  /// Above 0 when a daily claim is due now.
  std::int32_t availableReward = 0;
  /// The day (1..7) a daily claim grants now.
  std::int32_t lastReward = 0;
  /// The day the missed offer grants; 0 when nothing was missed.
  std::int32_t missedReward = 0;
  /// The stored claim time parsed.
  bool anyRewardGivenBefore = false;
  DateTime lastRewardTime;
  DailyRewardCheckState state = DailyRewardCheckState::None;

  /// The decision itself: `lastRewardTimeText` and `lastDailyReward` as stored in the profile, the game clock's now
  /// and the remote switch "missedDailyRewardRV". Days are whole 24-hour spans of the absolute difference.
  static DailyRewardCheck Compute(const std::string& lastRewardTimeText, std::int32_t lastDailyReward,
                                  const DateTime& now, bool missedRewardEnabled);
};

/// The run's one daily-bonus decision maker (the game manager keeps it). It checks when it is made and after every
/// claim, so a day boundary that passes while the game runs offers nothing until the next run. State across runs is
/// only the profile's "LastRewardTime" and "LastDailyReward".
class DailyBonusHelper {
 public:
  /// Reads the game clock (GameManager::Now); the profile must be ready.
  DailyBonusHelper();
  /// Reads the given clock.
  explicit DailyBonusHelper(std::function<DateTime()> now);

  void Refresh();

  bool IsDailyBonusReady() const { return check_.state == DailyRewardCheckState::WaitingDailyReward; }
  /// A missed day is waiting and a rewarded video is loaded.
  bool IsDailyMissedRewardAvailable() const;
  /// Available, and its phase has not offered it yet in this run.
  bool IsDailyMissedRewardReadyToOffer() const { return IsDailyMissedRewardAvailable() && !isDailyMissedBonusOffered_; }
  bool IsAnyRewardGivenBefore() const { return check_.anyRewardGivenBefore; }
  bool IsAnyRewardMissedBefore() const { return check_.missedReward > 0; }
  static bool IsMissedRewardEnabled();

  void InitiateDailyBonusPhase();
  void InitiateDailyMissedRewardPhase();

  /// Grants the due day (if any), stores the claim and checks again.
  void ClaimPrize(const DailyBonusConfig& config);
  /// Grants the missed day (if any), counts it as claimed now and checks again.
  void ClaimMissedPrize(const DailyBonusConfig& config);
  /// The next check starts the run at day 1.
  void Reset();

  const DateTime& LastRewardTime() const { return check_.lastRewardTime; }
  std::int32_t AvailableReward() const { return check_.availableReward; }
  std::int32_t LastReward() const { return check_.lastReward; }
  std::int32_t MissedReward() const { return check_.missedReward; }
  DailyRewardCheckState CheckState() const { return check_.state; }

 private:
  void Grant(const DailyBonusConfig& config, std::int32_t day);
  void StoreClaim(std::int32_t nextDay);

  std::function<DateTime()> now_;
  DailyRewardCheck check_;
  bool isDailyMissedBonusOffered_ = false;
};

}  // namespace tessarel
