/*
 * Plays a scale pulse as a coroutine, one step of game time per frame, and stops if the node is
 * gone after a wait.
 */
#include "core/ui/ui_extensions.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"

namespace tessarel::UIExtensions {

Routine ScalePulse(Node& transform, glm::vec3 startScale, float duration, float pulse) {
  const Ref<Node> node(&transform);
  transform.SetLocalScale(startScale);
  // A zero duration would make the progress 0/0; there is nothing to pulse.
  if (!(duration > 0)) co_return;
  const glm::vec3 final = startScale * pulse;
  float elapsed = 0;
  float p = 0;
  while (p < 2) {
    elapsed += Clock().deltaTime;
    // The duration covers both ways: over 1 s with pulse 1.2, the scale is 1.1 times the start at
    // 0.25 s and again at 0.75 s.
    p = elapsed * 2 / duration;
    const glm::vec3 scale =
        p < 1 ? glm::mix(startScale, final, p) : glm::mix(final, startScale, std::clamp(p - 1, 0.0f, 1.0f));
    node->SetLocalScale(scale);
    co_await NextFrame();
    if (!node) co_return;
  }
  node->SetLocalScale(startScale);
}

}  // namespace tessarel::UIExtensions
