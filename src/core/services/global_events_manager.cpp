#include "core/services/global_events_manager.h"

#include "core/runtime/load_hooks.h"
#include "core/services/pause_state_manager.h"

namespace tessarel {

GameEvent& GlobalEventsManager::Save() {
  static GameEvent save;
  return save;
}

void GlobalEventsManager::Inject() {
  Node& node = GameRuntime::scene().CreateRoot("Global Events Manager");
  node.Add<GlobalEventsManager>();
  GameRuntime::KeepAcrossScenes(node);
}

void GlobalEventsManager::OnCreate() {
  paused_ = PauseStateManager::Paused().Subscribe([](bool initial, bool) {
    if (!initial && saveOnQuit_) Save().Raise();
  });
}

void GlobalEventsManager::OnApplicationQuit() {
  if (saveOnQuit_) Save().Raise();
  SingletonBehaviour::OnApplicationQuit();
}

void GlobalEventsManager::OnDestroy() {
  paused_.Reset();
  SingletonBehaviour::OnDestroy();
}

TESSAREL_LOAD_HOOK(BeforeFirstScene, GlobalEventsManager::Inject);

}  // namespace tessarel
