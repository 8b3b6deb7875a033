// The generic level kit: a level that is loaded and unloaded, and tells when either has happened.
#pragma once

#include <functional>

namespace tessarel {

/// A level of the kit (LevelUtility): a stored object template that is instantiated (TemplateLevelBase) or a scene
/// that is loaded additively (SceneLevelBase). The game's own level flow does not use it.
class LevelBase {
 public:
  using Action = std::function<void()>;

  virtual ~LevelBase() = default;

  /// Called once the level has loaded, and once it has unloaded.
  Action Loaded;
  Action UnLoaded;

  /// Keeps `onLoaded` in Loaded and calls `onLoading` (when set); the concrete level then starts loading.
  virtual void Load(Action onLoaded, Action onLoading);
  /// Keeps `unLoaded` in UnLoaded and calls `unLoading` (when set); the concrete level then starts unloading.
  virtual void Unload(Action unLoaded, Action unLoading);
};

}  // namespace tessarel
