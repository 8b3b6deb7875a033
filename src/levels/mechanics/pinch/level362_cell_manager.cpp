// Question 362, of the pinch family: spread past 1.75 times its size, the lake stops growing and `finalTransitions`
// plays.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level362CellManager final : public pinch::StopAndFinish {
 public:
  static void Describe(Type<Level362CellManager>& type) {
    type.Base<pinch::StopAndFinish>();
    type.Field("lake", &Level362CellManager::lake);
  }
  static constexpr float kThreshold = 1.75f;

  Level362CellManager() : StopAndFinish({Side::Above, kThreshold, true}) {}

  Ref<Node> lake;

 protected:
  void Mirror() override { pinch::Follow(lake, shield); }
};
TESSAREL_REGISTER(Level362CellManager);

}  // namespace tessarel
