// What the play screens ask of the level flow, the remote values and the ads, with what a screen shown alone gets.
#pragma once

#include <functional>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/levels/level_manager.h"
#include "core/runtime/game_runtime.h"

namespace tessarel::play {

/// The level manager of the running game; null when no game runs.
inline LevelManager* Levels() { return GameRuntime::IsAttached() ? LevelManager::Instance() : nullptr; }

inline int CurrentLevelNo() {
  const LevelManager* levels = Levels();
  return levels ? levels->CurrentLevelNo() : 0;
}

inline HintType CurrentHintType() {
  const LevelManager* levels = Levels();
  return levels ? levels->CurrentHintType() : HintType::Default;
}

inline bool IsBonusLevelsActive() {
  const LevelManager* levels = Levels();
  return levels && levels->IsBonusLevelsActive();
}

/// The game-side and the ad-side remote values.
inline const FirebaseRemoteConfig& GameRemote() { return RemoteConfigManager::FirebaseConfig(); }
inline const AdmostRemoteConfig& AdRemote() { return RemoteConfigManager::AdmostConfig(); }

/// Asks the ads manager for a rewarded video; without a running game `onFail` is called at once.
inline void WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from) {
  if (AdsManager* ads = GameRuntime::IsAttached() ? AdsManager::Instance() : nullptr) {
    ads->WatchRewarded(std::move(onSuccess), std::move(onFail), from);
  } else if (onFail) {
    onFail();
  }
}

}  // namespace tessarel::play
