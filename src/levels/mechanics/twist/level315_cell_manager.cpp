// Question 315: the piece must lie on the target, upright, and grown past three times its size.
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/grow_on_target.h"

namespace tessarel {

class Level315CellManager final : public twist::GrowOnTargetLevel {
 public:
  static void Describe(Type<Level315CellManager>& type) { type.Base<twist::GrowOnTargetLevel>(); }
  Level315CellManager() : GrowOnTargetLevel({.minScale = 3, .finalScale = 5, .disableDrag = false}) {}
};
TESSAREL_REGISTER(Level315CellManager);

class Level315CollisionController final : public twist::GrowTargetController {
 public:
  static void Describe(Type<Level315CollisionController>& type) { type.Base<twist::GrowTargetController>(); }
};
TESSAREL_REGISTER(Level315CollisionController);

}  // namespace tessarel
