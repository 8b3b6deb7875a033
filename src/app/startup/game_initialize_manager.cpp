/*
 * Runs the start-up modules as a chain while the main scene loads beside it. OnInitialize lists
 * the awaited names in modules_; a result strikes its name off and moves the progress up by one.
 * Player data, consent, Sorvane, Strixel and Quillon follow each other, and the other modules
 * branch off between them. LoadingSceneRoutine polls the load, raises the finish event when load
 * and steps add up to the total, and then activates the scene. A failed or absent module counts as
 * done too, so the start goes on without it.
 */
#include "app/startup/game_initialize_manager.h"

#include <algorithm>
#include <cmath>

#include "app/startup/scene_loading.h"
#include "core/config/config_assets.h"
#include "core/logging/logger.h"
#include "core/player/game_config.h"
#include "core/player/player_data.h"
#include "core/player/player_data_manager.h"
#include "core/runtime/game_runtime.h"
#include "core/services/ad_id_utility.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/time/utc_clock.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "profile/profile_hooks.h"
#include "services/analytics/quillon.h"
#include "services/bridges/sdk_bridges.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(GameInitializeManager);

namespace {

/// The twelve module steps the chain awaits, in the order they are listed.
constexpr ModuleType ChainSteps[] = {ModuleType::PlayerDataManager,
                                     ModuleType::Sorvane,
                                     ModuleType::PrivacyPolicy,
                                     ModuleType::Tavik,
                                     ModuleType::Pellory,
                                     ModuleType::Merkan,
                                     ModuleType::Arbeth,
                                     ModuleType::Strixel,
                                     ModuleType::DataUsageConsentManager,
                                     ModuleType::Quillon,
                                     ModuleType::Garvik,
                                     ModuleType::Vibrator};

// A second has 10,000,000 ticks, so a difference of 25,000,000 gives 2.5.
double SecondsSince(const DateTime& start) { return static_cast<double>(UtcNow().ticks - start.ticks) / 10'000'000.0; }

Logger& StartUpLog() {
  return Logging::GetLogger("GameInitializeManager", [] { return GameInitializeManager::Config().LogFlags(); });
}

}  // namespace

void GameInitializeManager::Describe(Type<GameInitializeManager>&) {}

GameInitializeManager::GameInitializeManager() = default;
GameInitializeManager::~GameInitializeManager() = default;

// Always gives a usable object: the loaded asset, or static defaults while there is none. The
// asset is asked for on each call, so one that loads later takes over, but a reference kept from
// before would still point at the defaults.
GameConfig& GameInitializeManager::Config() {
  static ConfigHandle<GameConfig> config;
  if (GameConfig* loaded = config.Get()) return *loaded;
  static GameConfig defaults;
  return defaults;
}

void GameInitializeManager::OnCreate() {
  // It outlives the bootstrap scene, so it stands on a root of its own rather than keeping that scene alive.
  if (node().parent()) node().SetParent(nullptr, false);
  GameRuntime::KeepAcrossScenes(node());
}

void GameInitializeManager::OnStart() { Run(StartAfterDelay()); }

Routine GameInitializeManager::StartAfterDelay() {
  // The pause gives AppManager::OnStart time to subscribe before the first progress is raised.
  co_await RealSeconds(0.25);
  Initialize();
}

void GameInitializeManager::OnApplicationQuit() {
  // Quitting ends the first session, so the next launch no longer counts as one.
  PlayerData::SetFirstSession(false);
  AsyncSingletonBehaviour::OnApplicationQuit();
}

void GameInitializeManager::OnInitialize(SetResult setResult) {
  InitializationStarted.Raise();
  // Kept until LoadGame, which reports Initialized; failed modules do not change that result.
  setResult_ = std::move(setResult);
  // Custom processes share the list with the modules, so the scene is held back until they have
  // reported too.
  for (const auto& name : Config().CustomProcesses) modules_.push_back(name);
  loadingSceneOperation_ = std::make_unique<SceneLoadOperation>(Config().sceneId);
  Run(LoadingSceneRoutine());
  for (ModuleType type : ChainSteps) modules_.push_back(EnumName(type));
  totalSteps_ += static_cast<int>(modules_.size());
  // Taken just before the first step; AfterPlayerData measures that step's duration from here.
  chainStart_ = Clock().unscaledTime;
  Start(ModuleType::PlayerDataManager, [this](InitializationResult result, double) { AfterPlayerData(result); });
}

// ---- the chain ----

void GameInitializeManager::Start(ModuleType type, std::function<void(InitializationResult, double)> next) {
  // A step missing from the build goes on at once with a failure and no duration, so its name is
  // still struck off and the modules behind it still start.
  const auto step = StartUpSteps::Find(type);
  if (!step) {
    StartUpLog().Warning(EnumName(type) + " is not part of this build; its step counts as failed");
    next(InitializationResult::FailedToInitialize, 0);
    return;
  }
  step->start();
  // Wait is separate so that a second continuation can be hung on a step started elsewhere, as
  // AfterStrixel does with Pellory.
  Wait(type, std::move(next));
}

void GameInitializeManager::Wait(ModuleType type, std::function<void(InitializationResult, double)> next) {
  const auto step = StartUpSteps::Find(type);
  if (!step) {
    next(InitializationResult::FailedToInitialize, 0);
    return;
  }
  // The handlers passed as next capture a bare this, so the test of self keeps them from running
  // on a destroyed manager. The step is copied into the callback, and its duration is read only
  // when the result arrives.
  step->whenReady(
      [self = Ref<GameInitializeManager>(this), step = *step, next = std::move(next)](InitializationResult result) {
        if (self) next(result, step.duration());
      });
}

void GameInitializeManager::AfterPlayerData(InitializationResult result) {
  OnInitializationCompleted(ModuleType::PlayerDataManager, result, Clock().unscaledTime - chainStart_);
  // Pellory runs beside the consent step; nothing in the chain waits for it until purchases are
  // due in AfterStrixel.
  Start(ModuleType::Pellory,
        [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::Pellory, r, d); });
  Start(ModuleType::DataUsageConsentManager, [this](InitializationResult r, double d) {
    OnInitializationCompleted(ModuleType::DataUsageConsentManager, r, d);
    // Sorvane starts only after consent has given a result, even a failed one, and the config is
    // registered before that start so that the step can already find it.
    Sorvane::RegisterConfig(&Config());
    Start(ModuleType::Sorvane, [this](InitializationResult r2, double d2) { AfterSorvane(r2, d2); });
  });
}

void GameInitializeManager::AfterSorvane(InitializationResult result, double duration) {
  OnInitializationCompleted(ModuleType::Sorvane, result, duration);
  CheckAdIdAndOpenDebugMenu();
  // When Garvik is not essential, its name is struck off and counted now, so the scene does not
  // wait for it. The step itself still starts in AfterQuillon, where its result goes to analytics
  // without moving the progress a second time.
  if (!Config().IsGarvikInitializationEssential) {
    const std::string garvik = EnumName(ModuleType::Garvik);
    if (auto it = std::find(modules_.begin(), modules_.end(), garvik); it != modules_.end()) {
      modules_.erase(it);
      IncrementProgress();
    }
  }
  Start(ModuleType::Vibrator,
        [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::Vibrator, r, d); });
  Start(ModuleType::Strixel, [this](InitializationResult r, double d) { AfterStrixel(r, d); });
}

// The fan-out of the chain: the modules started here run side by side, and only Quillon's result
// carries the chain further.
void GameInitializeManager::AfterStrixel(InitializationResult result, double duration) {
  OnInitializationCompleted(ModuleType::Strixel, result, duration);
  Start(ModuleType::PrivacyPolicy,
        [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::PrivacyPolicy, r, d); });
  // Purchases start only after the inventory.
  Wait(ModuleType::Pellory, [this](InitializationResult, double) {
    // Reached on any Pellory result, a failure included, so purchases are delayed by the inventory
    // but not blocked by it.
    Start(ModuleType::Merkan,
          [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::Merkan, r, d); });
  });
  Start(ModuleType::Arbeth,
        [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::Arbeth, r, d); });
  const bool online = InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable;
  if (!Config().IsInternetRequiredForTavik || online) {
    Start(ModuleType::Tavik,
          [this](InitializationResult r, double d) { OnInitializationCompleted(ModuleType::Tavik, r, d); });
  } else {
    // Offline, a step that needs the internet is not started but reported as failed; otherwise its
    // name would stay in modules_ and the scene would never be shown.
    OnInitializationCompleted(ModuleType::Tavik, InitializationResult::FailedToInitialize, 0);
  }
  Start(ModuleType::Quillon, [this](InitializationResult r, double d) { AfterQuillon(r, d); });
}

void GameInitializeManager::AfterQuillon(InitializationResult result, double duration) {
  OnInitializationCompleted(ModuleType::Quillon, result, duration);
  Start(ModuleType::Garvik, [this](InitializationResult r, double d) {
    // With the last argument false, the result is sent and a failure is noted, but the list and
    // the progress stay untouched, as AfterSorvane has already counted this step.
    OnInitializationCompleted(ModuleType::Garvik, r, d, Config().IsGarvikInitializationEssential);
  });
  const auto& custom = Config().CustomProcesses;
  if (custom.empty()) return;
  StartedWaitingForCustomProcesses.Raise();
  // The profile's own time limit starts here, so its step always ends.
  ProfileHooks::Get().StartWaitingForCustomProcesses();
  std::string status = "Custom Process Status:";
  for (const auto& name : custom) {
    // A name still in modules_ has not reported yet, so the log shows which processes the start is
    // now waiting for.
    const bool waiting = std::find(modules_.begin(), modules_.end(), name) != modules_.end();
    status += "\n" + name + "-" + (waiting ? "Waiting" : "Completed");
  }
  Log(LogSeverity::Warning, status);
}

// ---- results and progress ----

void GameInitializeManager::OnInitializationCompleted(ModuleType type, InitializationResult result, double duration,
                                                      bool essential) {
  OnInitializationCompleted(EnumName(type), result, duration, essential);
  // Failures gather as enum numbers, each closed by a bar: modules numbered 3 and 7 would give
  // "3|7|". An empty text at the end means that nothing failed.
  if (result != InitializationResult::Initialized)
    gameInitializationEventData_.Result += std::to_string(static_cast<int>(type)) + "|";
}

void GameInitializeManager::OnInitializationCompleted(const std::string& name, InitializationResult result,
                                                      double duration, bool essential) {
  // Sent before the essential test, so modules that do not hold back the start are measured as
  // well.
  SendInitializationAnalytics(name, result, duration);
  if (!essential) return;
  // The name is erased with its first report, so a repeated report of a name listed once finds
  // nothing and cannot push the progress past the total.
  if (auto it = std::find(modules_.begin(), modules_.end(), name); it != modules_.end()) {
    modules_.erase(it);
    IncrementProgress();
  }
}

void GameInitializeManager::OnCustomProcessInitializationCompleted(const std::string& moduleName,
                                                                   InitializationResult result, double duration) {
  const auto& custom = Config().CustomProcesses;
  const auto it = std::find(custom.begin(), custom.end(), moduleName);
  // The position in the config's list marks a failure: the first process gives "C0|", and a name
  // that is not listed gives "C-1|".
  const long index = it == custom.end() ? -1 : static_cast<long>(it - custom.begin());
  OnInitializationCompleted(moduleName, result, duration, true);
  if (result != InitializationResult::Initialized)
    gameInitializationEventData_.Result += "C" + std::to_string(index) + "|";
}

void GameInitializeManager::IncrementProgress() {
  InitializationProgress += 1;
  RaiseProgress();
}

void GameInitializeManager::RaiseProgress() {
  // The scene's load counts as a fraction of one step: with a total of 10, four steps done and the
  // scene half loaded, 4.5 / 10 gives 0.45.
  InitializationProgressChanged.Raise((SceneLoadingProgress + static_cast<float>(InitializationProgress)) /
                                      static_cast<float>(totalSteps_));
}

Routine GameInitializeManager::LoadingSceneRoutine() {
  const DateTime loadStart = UtcNow();
  while (true) {
    loadingSceneOperation_->Step();
    // The scene is shown only when LoadGame has been called, no awaited name is left and the load
    // has reached 0.9, where it stays until activation is allowed.
    if (loadAllowed_ && modules_.empty() && loadingSceneOperation_->progress() >= 0.9f) {
      loadingSceneOperation_->allowSceneActivation = true;
      loadingSceneOperation_->Activate();
      co_return;
    }
    SceneLoadingProgress = loadingSceneOperation_->progress();
    RaiseProgress();
    // Rounding up makes the held 0.9 count as a full step: with a total of 13 and 12 steps done,
    // 12.9 becomes 13. finished_ lets the event and the analytics go out only once.
    if (!finished_ && SceneLoadingProgress >= 0.9f &&
        static_cast<int>(std::ceil(SceneLoadingProgress + static_cast<float>(InitializationProgress))) >= totalSteps_) {
      finished_ = true;
      InitializationFinished.Raise();
      // Called here as well as by AppManager's listener, so the scene is released even when nobody
      // listens to the event.
      LoadGame();
      gameInitializationEventData_.Duration = SecondsSince(loadStart);
      // No failure code was added, so the summary says Initialized; otherwise it carries the
      // gathered codes.
      if (gameInitializationEventData_.Result.empty())
        gameInitializationEventData_.Result = EnumName(InitializationResult::Initialized);
      SendInitializationAnalytics(gameInitializationEventData_);
      continue;  // activation is allowed now: the next pass shows the scene at once
    }
    co_await RealSeconds(0.1);
  }
}

void GameInitializeManager::LoadGame() {
  // Only gives permission; the loading routine checks the flag on its next pass and does the
  // activation itself.
  loadAllowed_ = true;
  if (setResult_) setResult_(InitializationResult::Initialized);
}

// Waits for player data, whatever its result. The callback's first argument is true after an
// update as well as in a first session, and the second tells the two apart. A null callback is
// ignored.
void GameInitializeManager::WhenFirstSessionDecided(std::function<void(bool, bool, std::string)> callback) {
  PlayerDataManager::Instance().WhenReady([callback = std::move(callback)](InitializationResult) {
    if (!callback) return;
    const bool updated = PlayerData::IsGameUpdated();
    bool first = false;
    PlayerData::TryGetFirstSession(first);
    callback(first || updated, updated, PlayerData::PreviousVersion().value_or(""));
  });
}

// ---- analytics ----

void GameInitializeManager::SendInitializationAnalytics(const std::string& name, InitializationResult result,
                                                        double duration) {
  SendInitializationAnalytics(ModuleInitializationData{name, EnumName(result), duration});
}

void GameInitializeManager::SendInitializationAnalytics(const ModuleInitializationData& data) {
  // Logged even when the config turns analytics off.
  StartUpLog().Info("{0} initialized in {1} seconds: {2}", data.Name, data.Duration, data.Result);
  if (!Config().SendGameInitializationAnalytics()) return;
  // The data is captured by value: the callback may run after the caller's temporary is gone or
  // the manager's own event data has changed.
  XwFirebaseBridge::Instance().WhenInitialized([data] {
    auto* firebase = Quillon::Service<IFirebaseAnalyticsService>();
    if (!firebase) return;
    AnalyticsParameters parameters;
    // The values are variants, and visiting them passes each on with its own type instead of
    // turning it into text.
    for (const auto& [key, value] : data.Parameters())
      std::visit([&, &key = key](const auto& v) { parameters.emplace_back(key, v); }, value);
    firebase->SendCustom(data.EventName(), parameters);
  });
}

void GameInitializeManager::CheckAdIdAndOpenDebugMenu() {
  if (!Config().OpenDebugMenuOnTestDevices || Config().TestDeviceIds.empty()) return;
  AdIdUtility::FetchAndDo([](std::string id) {
    // The fetch may answer on another thread, so comparing the id and setting the flag are moved
    // to the main thread.
    MainThreadDispatcher::Enqueue([id = std::move(id)] {
      const auto& testers = Config().TestDeviceIds;
      if (id.empty()) {
        StartUpLog().Debug("Ad ID is invalid.");
      } else if (std::find(testers.begin(), testers.end(), id) == testers.end()) {
        StartUpLog().Debug("Ad Id isn't in the testers list.");
      } else {
        StartUpLog().Debug("Ad Id is in the testers list. Opening mediation debug panel.");
        // From here on the settings screen's testUserId action gives out the current user's id.
        IsAdTestUser = true;
      }
    });
  });
}

}  // namespace tessarel
