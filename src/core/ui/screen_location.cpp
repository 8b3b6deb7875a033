/*
 * Converts screen points to canvas units in two steps: CalculateAdjustments walks the node tree
 * once, and the other functions apply its result without walking again.
 */
#include "core/ui/screen_location.h"

#include <cmath>

#include "engine/scene/node.h"

namespace tessarel::ScreenLocationUtility {

// A node at x 10, scale 1, under a canvas at x 100, scale 2, gives position 10 + 50 = 60 and scale
// 2, so a finger at 300 maps to 90.
Adjustments CalculateAdjustments(const Node& transform) {
  Adjustments result;
  for (const Node* n = &transform; n; n = n->parent()) {
    const glm::vec3 position = n->localPosition();
    const glm::vec3 scale = n->localScale();
    result.position += glm::vec2(position.x / scale.x, position.y / scale.y);
    result.scale *= glm::vec2(scale.x, scale.y);
    if (n->name().find("Canvas") != std::string::npos) break;
  }
  return result;
}

glm::vec2 GetAdjustedPosition(glm::vec2 finger, glm::vec2 positionAdjustment, glm::vec2 scaleAdjustment) {
  return finger / scaleAdjustment - positionAdjustment;
}

glm::vec2 RescaleVector(glm::vec2 distance, glm::vec2 scaleAdjustment) { return distance / scaleAdjustment; }

// The rectangle is taken as centred on its local position, whatever its pivot.
bool IsInsideRect(const Node& rect, glm::vec2 finger, glm::vec2 positionAdjustment, glm::vec2 scaleAdjustment) {
  const glm::vec2 a = GetAdjustedPosition(finger, positionAdjustment, scaleAdjustment);
  const glm::vec2 l(rect.localPosition());
  const glm::vec2 size = rect.Size();
  return std::abs(a.x - l.x) <= size.x / 2 && std::abs(a.y - l.y) <= size.y / 2;
}

}  // namespace tessarel::ScreenLocationUtility
