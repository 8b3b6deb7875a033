// Question 710, of the pinch family: spread past 1.1 times its size, the shield plays `scaleTransitions`; the pinch
// goes on.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level710CellManager final : public pinch::ScaleAndPlay {
 public:
  static void Describe(Type<Level710CellManager>& type) { type.Base<pinch::ScaleAndPlay>(); }
  static constexpr float kThreshold = 1.1f;

  Level710CellManager() : ScaleAndPlay({Side::Above, kThreshold, false}) {}
};
TESSAREL_REGISTER(Level710CellManager);

}  // namespace tessarel
