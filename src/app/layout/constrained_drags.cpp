/*
 * Holds a dragged node to a circle or a segment while remembering the finger's free path apart
 * from it. Each DragStep adds the movement to the tracked position and places the node at the
 * matching point of the shape. Adding to the placed point instead would lose the movement the
 * shape takes away.
 */
#include "app/layout/constrained_drags.h"

#include <glm/geometric.hpp>

#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(CircularDrag);
TESSAREL_REGISTER(DiagonalDrag);

namespace {
constexpr float kTiny = 0.00001f;
}

glm::vec2 ClosestPointOnSegment(glm::vec2 begin, glm::vec2 end, glm::vec2 point) {
  const float length = glm::length(end - begin);
  // Avoids dividing by almost zero; the zero direction makes `along` 0, so `begin` is returned.
  const glm::vec2 direction = length < kTiny ? glm::vec2(0) : (end - begin) / length;
  // From (0, 0) to (10, 0), the point (4, 3) gives 4 and lands on (4, 0), while (12, 3) gives 12
  // and returns `end`.
  const float along = glm::dot(point - begin, direction);
  if (along <= 0) return begin;
  if (along >= length) return end;
  return begin + direction * along;
}

void CircularDrag::Describe(Type<CircularDrag>& type) {
  type.Base<ui::Draggable>();
  type.Field("radius", &CircularDrag::radius);
}

void CircularDrag::DragStep(const PointerEvent& event) {
  const glm::vec2 tracked = trackedPosition() + MovementInParent(event);
  SetTrackedPosition(tracked);
  const float length = glm::length(tracked);
  // With radius 50, a tracked (6, 8) has length 10 and is placed at (30, 40).
  Place(length < kTiny ? glm::vec2(0) : tracked / length * radius);
}

void DiagonalDrag::Describe(Type<DiagonalDrag>& type) {
  type.Base<ui::Draggable>();
  type.Field("minLocation", &DiagonalDrag::minLocation);
  type.Field("maxLocation", &DiagonalDrag::maxLocation);
}

void DiagonalDrag::DragStep(const PointerEvent& event) {
  const glm::vec2 tracked = trackedPosition() + MovementInParent(event);
  SetTrackedPosition(tracked);
  Place(ClosestPointOnSegment(minLocation, maxLocation, tracked));
}

}  // namespace tessarel
