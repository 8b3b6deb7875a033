#include "core/runtime/launch.h"

#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/host.h"

namespace tessarel {

void LaunchCore(Host& host, const std::function<void()>& showFirstScene) {
  GameRuntime::Attach(host.scene(), host.lifecycle());
  LoadHooks::Run(LoadMoment::BeforeFirstScene);
  showFirstScene();
  LoadHooks::Run(LoadMoment::AfterFirstScene);
}

void ShutDownCore() {
  if (GameRuntime::IsAttached()) GameRuntime::Detach();
}

}  // namespace tessarel
