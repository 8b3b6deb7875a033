/*
 * Keeps one level at a time current, raises the player's level, reports level events and times
 * play without the pauses. All of it works on one state shared by the whole process. Callers fill
 * the extra parameters before the matching event, which empties them. While a level is timed, each
 * completed pause is added to the record that stopping the timer reads and then replaces.
 */
#include "core/levels/level_utility.h"

#include <optional>
#include <string>

#include "core/config/config_assets.h"
#include "core/logging/logger.h"
#include "core/player/game_config.h"
#include "core/player/player_data.h"
#include "core/player/player_data_manager.h"
#include "core/reactive/subscription.h"
#include "core/services/pause_state_manager.h"
#include "core/time/utc_clock.h"
#include "engine/text/format.h"

namespace tessarel {
namespace {

struct State {
  LevelBase* currentLevel = nullptr;
  EventParameters levelUp, levelStart, levelComplete, levelFail;
  bool timingInitialized = false;
  LevelTimeStat timeStat;
  std::optional<DateTime> pauseStart;
  std::optional<Logger> logger;
  LevelAnalytics analytics;
  Subscription paused;
};

State& Current() {
  static State state;
  return state;
}

// "{0:G}" of a date in the invariant culture: month/day/year and the time of day.
std::string GeneralDate(const DateTime& date) {
  const CivilTime c = date.Civil();
  return Format("{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

}  // namespace

LevelBase* LevelUtility::CurrentLevel() { return Current().currentLevel; }

void LevelUtility::LoadLevel(LevelBase& level, LevelBase::Action onLoaded, LevelBase::Action onLoading) {
  if (Current().currentLevel) {
    Log().Error("Current Level is not unloaded!");
    return;
  }
  // Set before Load, so a callback that runs during loading already sees this level as current,
  // and a nested LoadLevel is refused.
  Current().currentLevel = &level;
  level.Load(std::move(onLoaded), std::move(onLoading));
}

void LevelUtility::UnloadCurrentLevel(LevelBase::Action onUnloaded, LevelBase::Action onUnloading) {
  LevelBase* level = Current().currentLevel;
  if (!level) {
    Log().Error("CurrentLevel is already null");
    return;
  }
  // The level stays current until it calls back, so LoadLevel is refused while unloading is under
  // way. The pointer is cleared before `onUnloaded` runs, which lets that callback load the next
  // level.
  level->Unload(
      [onUnloaded = std::move(onUnloaded)] {
        Current().currentLevel = nullptr;
        if (onUnloaded) onUnloaded();
      },
      std::move(onUnloading));
}

EventParameters& LevelUtility::LevelUpExtraParameters() { return Current().levelUp; }
EventParameters& LevelUtility::LevelStartExtraParameters() { return Current().levelStart; }
EventParameters& LevelUtility::LevelCompleteExtraParameters() { return Current().levelComplete; }
EventParameters& LevelUtility::LevelFailExtraParameters() { return Current().levelFail; }

void LevelUtility::LevelUp(bool sendEvent, bool autoSave) {
  const std::uint64_t level = PlayerData::Level() + 1;
  PlayerData::SetLevel(level);
  Log().Info("Level is now {0}", level);
  // The level is raised, and saved if asked, before the hooks run, and they get the raised number.
  if (autoSave) PlayerDataManager::Save();
  if (sendEvent) {
    SendCustom(level, "up");
    if (const auto& send = Current().analytics.sendLevelUp) send(level, Current().levelUp);
  }
  Current().levelUp.clear();
}

void LevelUtility::SendLevelStartEvents(std::uint64_t level) {
  SendCustom(level, "start");
  // An empty hook skips the sending, but the parameters are still emptied, so they do not carry
  // over into a later level's event.
  if (const auto& send = Current().analytics.sendLevelStart) send(Format("level{0}", level), Current().levelStart);
  Current().levelStart.clear();
}

void LevelUtility::SendLevelCompleteEvents(std::uint64_t level) {
  SendCustom(level, "complete");
  if (const auto& send = Current().analytics.sendLevelEnd)
    send(Format("level{0}", level), true, Current().levelComplete);
  Current().levelComplete.clear();
}

void LevelUtility::SendLevelFailEvents(std::uint64_t level) {
  SendCustom(level, "fail");
  if (const auto& send = Current().analytics.sendLevelEnd) send(Format("level{0}", level), false, Current().levelFail);
  Current().levelFail.clear();
}

void LevelUtility::StartLevelTimer() {
  State& state = Current();
  // The flag stays set after a stop, so the pause subscription is made once and serves later
  // timings too.
  if (!state.timingInitialized) {
    state.timeStat = LevelTimeStat{};
    state.timingInitialized = true;
    state.paused = PauseStateManager::Paused().Subscribe(&LevelUtility::OnPauseChanged);
  }
  const DateTime now = UtcNow();
  state.timeStat.StartTime = now;
  Log().Info("Timer has started at {0}.", GeneralDate(now));
}

double LevelUtility::StopLevelTimer() {
  State& state = Current();
  // Asks whether a timer was ever started: a second stop in a row passes and gets 0 from Duration,
  // as the fresh record has no start.
  if (!state.timingInitialized) {
    Log().Error("Timer has not been started.");
    return 0;
  }
  const DateTime now = UtcNow();
  state.timeStat.EndTime = now;
  const double duration = state.timeStat.Duration();
  Log().Info("Timer has stopped at {0}. Duration: {1}", GeneralDate(now), duration);
  // With no StartTime, OnPauseChanged ignores pauses until the next start.
  state.timeStat = LevelTimeStat{};
  return duration;
}

LevelTimeStat& LevelUtility::TimeStat() { return Current().timeStat; }

void LevelUtility::SetAnalytics(LevelAnalytics analytics) { Current().analytics = std::move(analytics); }

// Made on first use, with the log flags read from the configuration once, at that moment.
Logger& LevelUtility::Log() {
  std::optional<Logger>& logger = Current().logger;
  if (!logger) {
    const GameConfig* config = XwUtility::LoadConfig<GameConfig>();
    logger.emplace();
    logger->Prefix = "LevelUtility";
    logger->Flags = config ? config->LogFlags() : LogFlags::All;
  }
  return *logger;
}

// A pause at 10 s and a resume at 25 s add one interval of 15 s. Calls with `init` set, or while
// no level is timed, are ignored.
void LevelUtility::OnPauseChanged(bool init, bool paused) {
  State& state = Current();
  if (init || !state.timeStat.StartTime) return;
  const DateTime now = UtcNow();
  if (paused) {
    state.pauseStart = now;
    return;
  }
  // No pause start was recorded, for example because timing began while the app was already
  // paused.
  if (!state.pauseStart) return;
  state.timeStat.PauseIntervals.emplace_back(*state.pauseStart, now);
  Log().Info("Level had been paused for {0} seconds.", SecondsBetween(*state.pauseStart, now));
  // Keeps a repeated resume from adding the same interval again.
  state.pauseStart.reset();
}

std::string LevelUtility::EventName(std::uint64_t level, std::string_view eventType) {
  if (const auto& name = Current().analytics.levelEventName) return name(level, eventType);
  return Format("level{0}_{1}", level, eventType);
}

void LevelUtility::SendCustom(std::uint64_t level, std::string_view eventType) {
  // The name is built only when there is a hook to take it.
  if (const auto& send = Current().analytics.sendCustom) send(EventName(level, eventType));
}

}  // namespace tessarel
