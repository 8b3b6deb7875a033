/*
 * Decides whether a point in the world falls where a mask lets its content show, and computes the
 * box a node covers. Mask tests in the node's own space, so a turned node keeps its true shape,
 * while RectMask tests against the upright box from WorldBounds. A mask that is not active lets
 * every point through.
 */
#include "engine/ui/mask.h"

#include <limits>

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"

namespace tessarel::ui {

void Mask::Describe(Type<Mask>& type) { type.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

bool Mask::AllowsHit(glm::vec2 worldPoint) const {
  if (!IsActiveAndEnabled()) return true;
  const glm::vec2 local(node().WorldToLocal({worldPoint, 0.0f}));
  // The same shape the drawing masks with: the graphic while it is shown, else the rectangle.
  const Graphic* graphic = MainGraphic(node());
  if (graphic && graphic->IsActiveAndEnabled()) return graphic->Covers(local);
  return node().LocalRect().Contains(local);
}

void RectMask::Describe(Type<RectMask>&) {}

bool RectMask::AllowsHit(glm::vec2 worldPoint) const {
  if (!IsActiveAndEnabled()) return true;
  const ClipRect bounds = WorldBounds(node());
  return worldPoint.x >= bounds.min.x && worldPoint.y >= bounds.min.y && worldPoint.x <= bounds.max.x &&
         worldPoint.y <= bounds.max.y;
}

// All four corners are needed, since a turn can make any of them the outermost: a 2 by 2 square
// turned by 45 degrees about its centre reaches about 1.41 each way.
ClipRect WorldBounds(const Node& node) {
  const Rect rect = node.LocalRect();
  const glm::mat4& world = node.WorldMatrix();
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec2 corner :
       {rect.min, rect.max(), glm::vec2(rect.min.x, rect.max().y), glm::vec2(rect.max().x, rect.min.y)}) {
    const glm::vec2 at(world * glm::vec4(corner, 0.0f, 1.0f));
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  return {low, high};
}

TESSAREL_REGISTER(Mask);
TESSAREL_REGISTER(RectMask);

}  // namespace tessarel::ui
