/*
 * Connects a host to the process-wide state of the core and disconnects it again. LaunchCore fills
 * in the runtime, the storage and the asset store before the first hook runs, so hooks and the
 * first scene can rely on them.
 */
#include "core/runtime/launch.h"

#include <memory>

#include "core/assets/asset_store.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/host.h"

namespace tessarel {

namespace {

/// The asset store of the running game: level templates from the host's content.
std::unique_ptr<AssetStore>& Store() {
  static std::unique_ptr<AssetStore> store;
  return store;
}

Host*& Launched() {
  static Host* host = nullptr;
  return host;
}

}  // namespace

void LaunchCore(Host& host, const std::function<void()>& showFirstScene) {
  Launched() = &host;
  GameRuntime::Attach(host.scene(), host.lifecycle());
  AppStorage::Attach(host.preferences(), host.dataFolder(), host.app());
  Store() = std::make_unique<AssetStore>(host.scene(), host.templates());
  AssetStore::SetInstance(Store().get());
  LoadHooks::Run(LoadMoment::BeforeFirstScene);
  showFirstScene();
  LoadHooks::Run(LoadMoment::AfterFirstScene);
}

void ShutDownCore() {
  Launched() = nullptr;
  // The shared pointer is cleared before the store behind it is destroyed, so it never dangles.
  AssetStore::SetInstance(nullptr);
  Store().reset();
  // Skips whatever a launch that threw halfway had not attached.
  if (AppStorage::IsAttached()) AppStorage::Detach();
  if (GameRuntime::IsAttached()) GameRuntime::Detach();
}

Host* LaunchedHost() { return Launched(); }

}  // namespace tessarel
