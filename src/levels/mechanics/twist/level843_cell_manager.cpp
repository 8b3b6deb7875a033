// Question 843: three rings to turn upright, one transition set a ring.
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/three_rings.h"

namespace tessarel {

class Level843CellManager final : public twist::ThreeRingsLevel {
 public:
  static void Describe(Type<Level843CellManager>& type) { type.Base<twist::ThreeRingsLevel>(); }
};
TESSAREL_REGISTER(Level843CellManager);

}  // namespace tessarel
