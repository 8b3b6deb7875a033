// The level kit's services: loading and unloading the current level, the player's level counter, the standard level
// analytics and a level timer that leaves out the time the app spent paused.
#pragma once

#include <cstdint>

#include "core/analytics/event_parameters.h"
#include "core/levels/level_analytics.h"
#include "core/levels/level_base.h"
#include "core/levels/level_time_stat.h"

namespace tessarel {

class Logger;

/// Per-process state, main thread only. Its lines go through the logger "LevelUtility" with the levels of
/// GameConfig's log flags (all levels while the asset is missing).
class LevelUtility {
 public:
  /// The level loaded and not yet unloaded; none at first. Not owned: a level lives in its asset.
  static LevelBase* CurrentLevel();

  /// With a current level: logs the error "Current Level is not unloaded!" and does nothing. Otherwise makes `level`
  /// current and calls its Load. `level` must stay alive while it is current.
  static void LoadLevel(LevelBase& level, LevelBase::Action onLoaded = {}, LevelBase::Action onLoading = {});
  /// With no current level: logs the error "CurrentLevel is already null". Otherwise unloads it; when it reports that
  /// it has unloaded, it stops being current and `onUnloaded` (when set) runs.
  static void UnloadCurrentLevel(LevelBase::Action onUnloaded = {}, LevelBase::Action onUnloading = {});

  /// One-shot extra parameters of the next level-up, start, complete and fail events; each is emptied once used.
  static EventParameters& LevelUpExtraParameters();
  static EventParameters& LevelStartExtraParameters();
  static EventParameters& LevelCompleteExtraParameters();
  static EventParameters& LevelFailExtraParameters();

  /// Adds one to PlayerData::Level and logs "Level is now {0}"; saves the player data when `autoSave`; sends the
  /// level-up events when `sendEvent`. The level-up parameters are emptied either way.
  static void LevelUp(bool sendEvent, bool autoSave);

  /// The custom event "<name>_start" (or complete, fail) to the attribution back end, then the standard level-start
  /// (or level-end with success true or false) event for "level<n>" with its extra parameters, which are emptied.
  static void SendLevelStartEvents(std::uint64_t level);
  static void SendLevelCompleteEvents(std::uint64_t level);
  static void SendLevelFailEvents(std::uint64_t level);

  /// Starts timing now (UtcNow). The first start also begins following the pause state.
  static void StartLevelTimer();
  /// The seconds since the start less the pauses, and a fresh record for the next level. Before any start: the error
  /// "Timer has not been started." and 0.
  static double StopLevelTimer();
  static LevelTimeStat& TimeStat();

  /// Plugs the analytics back ends in (or out).
  static void SetAnalytics(LevelAnalytics analytics);

 private:
  static Logger& Log();
  static void OnPauseChanged(bool init, bool paused);
  static std::string EventName(std::uint64_t level, std::string_view eventType);
  static void SendCustom(std::uint64_t level, std::string_view eventType);
};

}  // namespace tessarel
