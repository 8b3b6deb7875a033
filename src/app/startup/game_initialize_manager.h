// The start-up sequencer of the bootstrap scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/startup/start_up_steps.h"
#include "core/player/module_initialization_data.h"
#include "core/singletons/async_singleton.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

class GameConfig;
class SceneLoadOperation;

/// Loads the main scene in the background, starts the in-house modules in a fixed chain (each step waits for the
/// result of the one before, whatever it is, so a failed module never stops the chain), waits for the custom
/// processes the game configuration lists, reports one progress value for the splash, and lets the main scene become
/// active once it is loaded far enough and every awaited step has reported. Its own result is always Initialized;
/// failures are recorded only in the analytics result text. Survives scene changes. Main thread only.
class GameInitializeManager final : public AsyncSingletonBehaviour<GameInitializeManager> {
 public:
  static void Describe(Type<GameInitializeManager>& type);
  GameInitializeManager();
  ~GameInitializeManager() override;

  Event<> InitializationStarted;
  Event<> InitializationFinished;
  Event<> StartedWaitingForCustomProcesses;
  Event<float> InitializationProgressChanged;

  static inline bool IsAdTestUser = false;
  static inline int InitializationProgress = 0;
  static inline float SceneLoadingProgress = 0;

  static GameConfig& Config();

  /// A custom process reports by its name ("ProfileManager", "Subscription").
  void OnCustomProcessInitializationCompleted(const std::string& moduleName, InitializationResult result,
                                              double duration);
  /// Allows the main scene to activate and reports Initialized; a second call changes nothing.
  void LoadGame();
  /// Once player data is ready: (first session or updated, updated, previous version).
  void WhenFirstSessionDecided(std::function<void(bool, bool, std::string)> callback);

  /// The names still awaited.
  const std::vector<std::string>& AwaitedSteps() const { return modules_; }
  int TotalSteps() const { return totalSteps_; }
  /// The overall record sent once the game is loaded.
  const ModuleInitializationData& GameInitializationData() const { return gameInitializationEventData_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnApplicationQuit() override;
  void OnInitialize(SetResult setResult) override;

 private:
  Routine StartAfterDelay();
  Routine LoadingSceneRoutine();
  void OnInitializationCompleted(ModuleType type, InitializationResult result, double duration, bool essential = true);
  void OnInitializationCompleted(const std::string& name, InitializationResult result, double duration, bool essential);
  void IncrementProgress();
  void RaiseProgress();
  void SendInitializationAnalytics(const std::string& name, InitializationResult result, double duration);
  void SendInitializationAnalytics(const ModuleInitializationData& data);
  void CheckAdIdAndOpenDebugMenu();

  /// Starts a step and calls `next` with its result; a step this build has no module for fails at once.
  void Start(ModuleType type, std::function<void(InitializationResult, double)> next);
  void Wait(ModuleType type, std::function<void(InitializationResult, double)> next);
  void Complete(ModuleType type, std::function<void()> then = {});
  void AfterPlayerData(InitializationResult result);
  void AfterSorvane(InitializationResult result, double duration);
  void AfterStrixel(InitializationResult result, double duration);
  void AfterQuillon(InitializationResult result, double duration);

  SetResult setResult_;
  std::unique_ptr<SceneLoadOperation> loadingSceneOperation_;
  int totalSteps_ = 1;
  std::vector<std::string> modules_;
  ModuleInitializationData gameInitializationEventData_{"GameInitialization", "", 0};
  double chainStart_ = 0;
  bool finished_ = false;
  bool loadAllowed_ = false;
};

}  // namespace tessarel
