/*
 * Starts scene loads and unloads through one shared loader and follows each with a routine that
 * polls until the operation is done. Load and Unload hand their callbacks to LevelBase first,
 * because the routine is then given Loaded or UnLoaded from the level's fields. The scene loader
 * in use is a single static pointer, shared by all scene levels.
 */
#include "core/levels/scene_level.h"

#include <string>

#include "core/runtime/game_runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {

// Returned by reference so that SetCurrent can assign through it. The pointer owns nothing: clear
// it with null before the loader is destroyed.
SceneLoader*& CurrentLoader() {
  static SceneLoader* loader = nullptr;
  return loader;
}

constexpr double kPollSeconds = 0.1;
// Tested with >=, since a held-back load stops exactly here; a strict > would never let it
// activate.
constexpr float kActivationProgress = 0.9f;

SceneLoader* RequireLoader(int buildIndex) {
  SceneLoader* loader = CurrentLoader();
  if (!loader)
    Log(LogSeverity::Error, "No scene loader is set: scene " + std::to_string(buildIndex) + " stays as it is.");
  return loader;
}

// The routines keep copies of what they need, so that they never reach into a level or loader that has gone.
Routine LoadScene(std::shared_ptr<SceneOperation> operation, int buildIndex, bool setActive, LevelBase::Action loaded) {
  while (true) {
    // Tested before the wait, so a finished operation calls back without another 0.1 s.
    if (operation->IsDone()) {
      // The loader is looked up again because it may have changed during the load. Activation
      // precedes the callback, so objects made there go to the new scene.
      if (SceneLoader* loader = SceneLoader::Current(); loader && setActive) loader->SetActiveScene(buildIndex);
      if (loaded) loaded();
      co_return;
    }
    const float progress = operation->Progress();
    if (const auto& report = SceneLevelBase::LevelLoadingProgress()) report(progress);
    if (progress >= kActivationProgress) operation->AllowSceneActivation();
    co_await Seconds(kPollSeconds);
  }
}

Routine UnloadScene(std::shared_ptr<SceneOperation> operation, LevelBase::Action unLoaded) {
  while (true) {
    if (operation->IsDone()) {
      if (unLoaded) unLoaded();
      co_return;
    }
    if (const auto& report = SceneLevelBase::LevelUnloadingProgress()) report(operation->Progress());
    co_await Seconds(kPollSeconds);
  }
}

}  // namespace

SceneLoader* SceneLoader::Current() { return CurrentLoader(); }

void SceneLoader::SetCurrent(SceneLoader* loader) { CurrentLoader() = loader; }

std::function<void(float)>& SceneLevelBase::LevelLoadingProgress() {
  static std::function<void(float)> report;
  return report;
}

std::function<void(float)>& SceneLevelBase::LevelUnloadingProgress() {
  static std::function<void(float)> report;
  return report;
}

void SceneLevelBase::Load(Action onLoaded, Action onLoading) {
  LevelBase::Load(std::move(onLoaded), std::move(onLoading));
  if (SceneLoader* loader = RequireLoader(sceneIndex)) {
    GameRuntime::scene().routines().Start(
        LoadScene(loader->LoadAdditive(sceneIndex), sceneIndex, setAsActiveScene, Loaded));
  }
}

void SceneLevelBase::Unload(Action unLoaded, Action unLoading) {
  LevelBase::Unload(std::move(unLoaded), std::move(unLoading));
  if (SceneLoader* loader = RequireLoader(sceneIndex)) {
    GameRuntime::scene().routines().Start(UnloadScene(loader->Unload(sceneIndex), UnLoaded));
  }
}

}  // namespace tessarel
