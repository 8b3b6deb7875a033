// Turning finger positions (screen points) into the local units of the canvas an element sits on.
#pragma once

#include <glm/vec2.hpp>

namespace tessarel {
class Node;
}

namespace tessarel::ScreenLocationUtility {

/// The two adjustments that map a screen point p to the canvas as p / scale - position.
struct Adjustments {
  glm::vec2 position{0};
  glm::vec2 scale{1};
};

/// Walks from `transform` up its parents, up to and including the first whose name contains "Canvas": each adds its
/// local position over its local scale to the position adjustment and multiplies the scale adjustment by its local
/// scale (x and y apart). Without such a parent the walk ends at the root.
Adjustments CalculateAdjustments(const Node& transform);
/// (finger.x / scale.x - position.x, finger.y / scale.y - position.y).
glm::vec2 GetAdjustedPosition(glm::vec2 finger, glm::vec2 positionAdjustment, glm::vec2 scaleAdjustment);
/// A screen distance in canvas units: (distance.x / scale.x, distance.y / scale.y).
glm::vec2 RescaleVector(glm::vec2 distance, glm::vec2 scaleAdjustment);
/// Whether the adjusted finger lies within the rectangle's size around its local position (edges inside).
bool IsInsideRect(const Node& rect, glm::vec2 finger, glm::vec2 positionAdjustment, glm::vec2 scaleAdjustment);

}  // namespace tessarel::ScreenLocationUtility
