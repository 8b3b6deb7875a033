#include "services/stand_ins.h"

#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/launch.h"
#include "core/runtime/load_hooks.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "engine/platform/game_probe.h"
#include "engine/platform/host.h"
#include "engine/storage/data_folder.h"
#include "sdk/later.h"
#include "sdk/local/local_notifications.h"
#include "sdk/local/test_store.h"
#include "sdk/settings.h"

namespace tessarel {

void StandInPump::OnUpdate() { sdk::Later::Pump(); }

void StartStandIns(const std::filesystem::path& dataFolder) {
  sdk::Settings::Load(PackagedContentFolder() / "sdk.yaml",
                      dataFolder.empty() ? std::filesystem::path() : dataFolder / "sdk.yaml");
  // The stand-ins decide whether the network counts as reachable, so that a machine without one still reaches the
  // shop, the ads and the remote values, and a run can be told to be offline.
  InternetConnectionManager::SetPlatformReachability([] {
    return sdk::Settings::Online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable;
  });
  if (const Host* host = LaunchedHost(); host && host->options().offline) sdk::Settings::SetOnline(false);
  // A driver takes the device's network down and brings it back.
  Probe().setOnline = [](bool online) { sdk::Settings::SetOnline(online); };
  sdk::local::LocalNotifications::Instance().SetDataFolder(dataFolder);
  sdk::local::TestStore::Instance().Attach(GameRuntime::IsAttached() ? &GameRuntime::scene() : nullptr, dataFolder);
  StandInPump::Instance();
  // The stand-ins' answers and the SDK callbacks reach game state through the dispatcher, so it must exist.
  MainThreadDispatcher::Instance();
}

namespace {

void InjectStandIns() { StartStandIns(AppStorage::IsAttached() ? AppStorage::persistentFolder() : ""); }

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectStandIns);

}  // namespace tessarel
