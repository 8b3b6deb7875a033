#include "engine/motion/scene/tween_system.h"

#include "engine/platform/clock.h"

namespace tessarel {

TweenSystem::TweenSystem(Scene& /*scene*/) {}

TweenSystem::~TweenSystem() {
  // Tweens may hold the last references to callbacks of objects that are being torn down with the scene; let them go
  // before anything else of the system does.
  runner_.KillAll();
}

void TweenSystem::Update() { runner_.Update(Clock().deltaTime, Clock().unscaledDeltaTime); }

TweenSystem& Tweens(Scene& scene) { return scene.System<TweenSystem>(); }

}  // namespace tessarel
