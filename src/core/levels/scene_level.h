// Levels that are scenes, loaded next to the running one.
#pragma once

#include <functional>
#include <memory>

#include "core/levels/level_base.h"
#include "engine/scene/fields.h"

namespace tessarel {

/// One scene load or unload under way, as the scene loader reports it.
class SceneOperation {
 public:
  virtual ~SceneOperation() = default;
  virtual bool IsDone() const = 0;
  /// From 0 to 1. A load held back from activating stops at 0.9 until activation is allowed.
  virtual float Progress() const = 0;
  virtual void AllowSceneActivation() = 0;
};

/// Loads and unloads scenes by build index. Scenes belong to the app shell, which sets the loader; core only drives it.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  /// Starts loading the scene beside the running ones, its activation held back until allowed.
  virtual std::shared_ptr<SceneOperation> LoadAdditive(int buildIndex) = 0;
  /// Starts unloading the scene, removing every object that belongs to it.
  virtual std::shared_ptr<SceneOperation> Unload(int buildIndex) = 0;
  /// Makes the loaded scene the one new objects go to.
  virtual void SetActiveScene(int buildIndex) = 0;

  /// The running game's loader; none until the app shell sets one.
  static SceneLoader* Current();
  static void SetCurrent(SceneLoader* loader);
};

/// A level that is the scene with build index `sceneIndex`. Its load and unload run as routines of the running game's
/// scene that look at the operation every 0.1 s of game time, reporting progress on the way. Without a scene loader
/// the request is logged as an error and nothing else happens.
class SceneLevelBase : public LevelBase {
 public:
  int sceneIndex = 0;
  bool setAsActiveScene = false;

  /// Shared by all scene levels: the progress (0..1) of the load or unload under way, when set.
  static std::function<void(float)>& LevelLoadingProgress();
  static std::function<void(float)>& LevelUnloadingProgress();

  void Load(Action onLoaded, Action onLoading) override;
  void Unload(Action unLoaded, Action unLoading) override;

  static void Describe(Record<SceneLevelBase>& record) {
    record.Field("_sceneIndex", &SceneLevelBase::sceneIndex)
        .Field("_setAsActiveScene", &SceneLevelBase::setAsActiveScene);
  }
};

}  // namespace tessarel
