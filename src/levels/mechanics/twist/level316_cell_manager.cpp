// Question 316: as question 315, but the piece must grow past five times its size, and its drag is switched off
// rather than made non-interactable once it is in place.
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/grow_on_target.h"

namespace tessarel {

class Level316CellManager final : public twist::GrowOnTargetLevel {
 public:
  static void Describe(Type<Level316CellManager>& type) { type.Base<twist::GrowOnTargetLevel>(); }
  Level316CellManager() : GrowOnTargetLevel({.minScale = 5, .finalScale = 7, .disableDrag = true}) {}
};
TESSAREL_REGISTER(Level316CellManager);

class Level316CollisionController final : public twist::GrowTargetController {
 public:
  static void Describe(Type<Level316CollisionController>& type) { type.Base<twist::GrowTargetController>(); }
};
TESSAREL_REGISTER(Level316CollisionController);

}  // namespace tessarel
