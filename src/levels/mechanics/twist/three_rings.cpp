/*
 * Passes three rings each frame through one helper, which turns a ring's screen angle into a
 * single start of its transition set and keeps a separate flag for each ring, so that they can be
 * finished in any order.
 */
#include "levels/mechanics/twist/three_rings.h"

#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel::twist {

namespace {
void Locate(const Ref<Node>& ring, bool& located, const Ref<Transition>& transition) {
  if (located || !ring) return;
  const float angle = ScreenAngle(*ring);
  // Upright lies on both sides of the wrap at 360, so the window is the two ends of the range: 350
  // and 10 are in place, while 15 and 345 themselves are not.
  if (angle >= ThreeRingsLevel::kUprightWindow && angle <= 360 - ThreeRingsLevel::kUprightWindow) return;
  located = true;
  StartSet(transition);
}
}  // namespace

void ThreeRingsLevel::Describe(Type<ThreeRingsLevel>& type) {
  type.Base<BaseCellManager>();
  type.Field("innerPart", &ThreeRingsLevel::innerPart);
  type.Field("middlePart", &ThreeRingsLevel::middlePart);
  type.Field("outerPart", &ThreeRingsLevel::outerPart);
  type.Field("innerPartTransition", &ThreeRingsLevel::innerPartTransition);
  type.Field("middlePartTransition", &ThreeRingsLevel::middlePartTransition);
  type.Field("outerPartTransition", &ThreeRingsLevel::outerPartTransition);
}

void ThreeRingsLevel::OnUpdate() {
  Locate(innerPart, innerPartLocated, innerPartTransition);
  Locate(middlePart, middlePartLocated, middlePartTransition);
  Locate(outerPart, outerPartLocated, outerPartTransition);
}

TESSAREL_REGISTER(ThreeRingsLevel);

}  // namespace tessarel::twist
