// Question 742, of the pinch family: spread past 1.25 times their size, the ants stop growing and `finalTransitions`
// plays.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level742CellManager final : public pinch::StopAndFinish {
 public:
  static void Describe(Type<Level742CellManager>& type) {
    type.Base<pinch::StopAndFinish>();
    type.Field("ants", &Level742CellManager::ants);
  }
  static constexpr float kThreshold = 1.25f;

  Level742CellManager() : StopAndFinish({Side::Above, kThreshold, true}) {}

  Ref<Node> ants;

 protected:
  void Mirror() override { pinch::Follow(ants, shield); }
};
TESSAREL_REGISTER(Level742CellManager);

}  // namespace tessarel
