// Question 701, of the pinch family: closed below 0.8 times its size, the shield plays `scaleTransitions`; the pinch
// goes on.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level701CellManager final : public pinch::ScaleAndPlay {
 public:
  static void Describe(Type<Level701CellManager>& type) { type.Base<pinch::ScaleAndPlay>(); }
  static constexpr float kThreshold = 0.8f;

  Level701CellManager() : ScaleAndPlay({Side::Below, kThreshold, false}) {}
};
TESSAREL_REGISTER(Level701CellManager);

}  // namespace tessarel
