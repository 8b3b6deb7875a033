/*
 * Decides whether a point of a node's plane touches its target, testing the switches and the
 * rectangle before asking for the graphic's alpha.
 */
#include "engine/input/pointer.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

void RaycastTarget::Describe(tessarel::Type<RaycastTarget>& type) {
  type.Field("raycastTarget", &RaycastTarget::raycastTarget);
  type.Field("alphaHitThreshold", &RaycastTarget::alphaHitThreshold);
}
TESSAREL_REGISTER(RaycastTarget);

bool RaycastTarget::Hits(glm::vec2 localPoint) const {
  if (!raycastTarget || !IsActiveAndEnabled() || !node().IsRect()) return false;
  if (!node().LocalRect().Contains(localPoint)) return false;
  if (alphaHitThreshold <= 0) return true;
  // Alpha ends at 1, so a threshold above that lets nothing hit.
  if (alphaHitThreshold > 1) return false;
  return AlphaAt(localPoint) >= alphaHitThreshold;
}

}  // namespace tessarel
