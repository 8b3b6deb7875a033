// The game manager: where every level reports its result, and the sequencer of what the map shows next.
#pragma once

#include "core/singletons/singleton_behaviour.h"
#include "core/time/date_time.h"
#include "engine/scene/event.h"

namespace tessarel {

/// The single instance of the main scene that levels report to. `Success` and `Failure` are the only ways a level's
/// own logic ends it; they go to the level manager. Main thread only.
class GameManager final : public SingletonBehaviour<GameManager> {
 public:
  static void Describe(Type<GameManager>& type);

  /// True once the game manager has been created in the main scene; it stays true for the rest of the run.
  static inline bool IsReady = false;
  /// Raised when the game manager is created, just before IsReady becomes true.
  static inline Event<> OnReady;
  /// The developer switch under which the error message box shows; nothing in the game sets it.
  static inline bool DEBUG_MODE_ENABLED = false;

  /// The level was solved: the level manager wins it with no delay.
  static void Success();
  /// The level was failed.
  static void Failure();

  /// The current date and time (local), from a clock that does not follow changes of the device's time setting: the
  /// date is read once and then moves with the real-time clock.
  static DateTime Now();
  /// The date of the first start, stored under "PlayerPrefFirstLoginTime"; the current Now is stored when absent.
  static DateTime FirstLoginDateTime();
  /// Stores the first-login date only when none is stored yet.
  static void SetFirstLoginDateTime(const DateTime& value);

  static constexpr const char* PlayerPrefFirstLoginTime = "PlayerPrefFirstLoginTime";

 protected:
  void OnCreate() override;
};

}  // namespace tessarel
