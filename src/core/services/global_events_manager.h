// The global save event.
#pragma once

#include "core/reactive/subject.h"
#include "core/services/game_event.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Raises Save when the application quits and on every change of the pause state after the first report, so that
/// player data, the inventory and the profile save themselves.
class GlobalEventsManager final : public SingletonBehaviour<GlobalEventsManager> {
 public:
  static GameEvent& Save();

  /// Load-time hook, before the first scene: puts the manager on a root object "Global Events Manager" that is kept
  /// across scene changes.
  static void Inject();

  /// The coming quit raises no Save, so that stores wiped on purpose are not written back.
  static void SkipSaveOnQuit() { saveOnQuit_ = false; }

 protected:
  void OnCreate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  Subscription paused_;
  static inline bool saveOnQuit_ = true;
};

}  // namespace tessarel
