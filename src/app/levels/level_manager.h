// The level manager, as far as the game manager and the map-phase sequencer reach it.
#pragma once

#include "core/singletons/singleton_behaviour.h"
#include "engine/scene/event.h"
#include "meta/phase_helpers.h"

namespace tessarel {

/// Runs the life of a level; here only what the app shell calls and hears.
class LevelManager final : public SingletonBehaviour<LevelManager> {
 public:
  static inline Event<int> OnLevelComplete;
  static inline Event<MapCharacterInfo> OnProdigyUnlocked;
  static inline Event<Gift, int> OnGiftUnlocked;
  static inline Event<int> OnLuckyWheelUnlocked;
  static inline Event<> OnAllLevelsCompleted;
  static inline Event<> OnSpecialLevelUnlocked;

  /// The level was won; the win goes on after `delay` seconds.
  void WinLevel(float delay);
  /// The level was failed.
  void FailLevel();
  /// Starts a map level at once.
  void PlayLevel(int levelNo);
  void OpenLevelStartPanel(int levelNo);
  void CheckGiftToUnlockOnReturn(int levelNo);
  void CheckLuckyWheelToUnlockOnReturn(int levelNo);
};

}  // namespace tessarel
