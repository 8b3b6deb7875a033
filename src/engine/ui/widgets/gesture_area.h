// Where on screen a gesture component listens.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/node.h"

namespace tessarel::ui {

/// Whether a screen point lies on the node's rectangle, as the node is placed now. A plain node has no area.
inline bool OnRect(const Node& node, glm::vec2 screenPoint) {
  return node.IsRect() && node.LocalRect().Contains(glm::vec2(node.WorldToLocal({screenPoint, 0})));
}

}  // namespace tessarel::ui
