#include "core/runtime/launch.h"

#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/host.h"

namespace tessarel {

void LaunchCore(Host& host, const std::function<void()>& showFirstScene) {
  GameRuntime::Attach(host.scene(), host.lifecycle());
  AppStorage::Attach(host.preferences(), host.dataFolder(), host.app());
  LoadHooks::Run(LoadMoment::BeforeFirstScene);
  showFirstScene();
  LoadHooks::Run(LoadMoment::AfterFirstScene);
}

void ShutDownCore() {
  if (AppStorage::IsAttached()) AppStorage::Detach();
  if (GameRuntime::IsAttached()) GameRuntime::Detach();
}

}  // namespace tessarel
