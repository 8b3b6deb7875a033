// Question 842: three rings to turn upright, one transition set a ring.
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/three_rings.h"

namespace tessarel {

class Level842CellManager final : public twist::ThreeRingsLevel {
 public:
  static void Describe(Type<Level842CellManager>& type) { type.Base<twist::ThreeRingsLevel>(); }
};
TESSAREL_REGISTER(Level842CellManager);

}  // namespace tessarel
