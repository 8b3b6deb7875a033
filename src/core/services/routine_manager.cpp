#include "core/services/routine_manager.h"

#include <algorithm>

#include "engine/platform/clock.h"

namespace tessarel::RoutineExtensions {

RoutineHandle Start(Routine routine) {
  RoutineManager* manager = RoutineManager::Instance();
  return manager ? manager->Run(std::move(routine)) : RoutineHandle();
}

void Stop(RoutineHandle& handle) { handle.Stop(); }

Routine ScaleIn(Ref<Node> node, float duration) {
  if (!node) co_return;
  const glm::vec3 start = node->localScale();
  float elapsed = 0;
  float lerp = 0;
  for (;;) {
    if (!node) co_return;
    if (lerp >= 1) {
      node->SetLocalScale(glm::vec3(1));
      co_return;
    }
    const float t = std::clamp(lerp, 0.0f, 1.0f);
    node->SetLocalScale(start + (glm::vec3(1) - start) * t);
    elapsed += Clock().deltaTime;
    // A duration of zero or less is over after the first step, never a division by zero.
    lerp = duration > 0 ? elapsed / duration : 1.0f;
    co_await NextFrame();
  }
}

}  // namespace tessarel::RoutineExtensions
