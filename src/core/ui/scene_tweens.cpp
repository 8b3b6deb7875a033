#include "core/ui/scene_tweens.h"

#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {

class BehaviourTweens final : public SceneSystem {
 public:
  explicit BehaviourTweens(Scene& /*scene*/) {}
  // Tweens may hold the last references to callbacks of objects torn down with the scene: let them go first.
  ~BehaviourTweens() override { runner.KillAll(); }
  void Update() override { runner.Update(Clock().deltaTime, Clock().unscaledDeltaTime); }

  motion::TweenRunner runner;
};

}  // namespace

motion::TweenRunner& SceneTweens(Scene& scene) { return scene.System<BehaviourTweens>().runner; }

}  // namespace tessarel
