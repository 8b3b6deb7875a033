// The scene's tween runner: every tween, sequence and delayed call of a scene moves here, once a frame.
#pragma once

#include <memory>

#include "engine/motion/tween_runner.h"
#include "engine/scene/scene.h"

namespace tessarel {

/// Owns the scene's motion::TweenRunner and advances it after the components' updates and routines, by the clock's
/// game time and real time. Motion errors (bad data, failing callbacks) go to the engine log from the moment the
/// first tween system exists.
class TweenSystem final : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  motion::TweenRunner& runner() { return runner_; }

  /// Plays `tween` in this scene and hands it back.
  template <class T>
  requires std::derived_from<T, motion::Tween> std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
    return runner_.Play(std::move(tween));
  }

  void Update() override;

 private:
  motion::TweenRunner runner_;
};

/// The tween system of `scene`, made on first use.
TweenSystem& Tweens(Scene& scene);

}  // namespace tessarel
