// Drags held to a shape: on a circle about the parent's centre, or along a segment.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/widgets/draggable.h"

namespace tessarel {

/// The point of the segment from `begin` to `end` nearest to `point`: an end when the point lies beyond it, `begin`
/// when the segment has no length.
glm::vec2 ClosestPointOnSegment(glm::vec2 begin, glm::vec2 end, glm::vec2 point);

/// A draggable held on the circle of `radius` about its parent's origin, in the direction the finger pulls it; a
/// finger at the very centre puts it at the centre.
class CircularDrag final : public ui::Draggable {
 public:
  static void Describe(Type<CircularDrag>& type);
  static glm::vec2 ClosestPointOnLine(glm::vec2 begin, glm::vec2 end, glm::vec2 point) {
    return ClosestPointOnSegment(begin, end, point);
  }

  float radius = 0;

 protected:
  void DragStep(const PointerEvent& event) override;
};

/// A draggable held on the segment from `minLocation` to `maxLocation` (in its parent's plane), at the point nearest
/// to where the finger pulls it.
class DiagonalDrag final : public ui::Draggable {
 public:
  static void Describe(Type<DiagonalDrag>& type);
  static glm::vec2 ClosestPointOnLine(glm::vec2 begin, glm::vec2 end, glm::vec2 point) {
    return ClosestPointOnSegment(begin, end, point);
  }

  glm::vec2 minLocation{0};
  glm::vec2 maxLocation{0};

 protected:
  void DragStep(const PointerEvent& event) override;
};

}  // namespace tessarel
