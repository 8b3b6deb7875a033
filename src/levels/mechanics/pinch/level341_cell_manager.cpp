// Question 341, of the pinch family: the model member. While unsolved the iceberg takes the shield's scale; closed
// below half its size, the pinch stops and `finalTransitions` plays.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level341CellManager final : public pinch::StopAndFinish {
 public:
  static void Describe(Type<Level341CellManager>& type) {
    type.Base<pinch::StopAndFinish>();
    type.Field("iceberg", &Level341CellManager::iceberg);
  }
  static constexpr float kThreshold = 0.5f;

  Level341CellManager() : StopAndFinish({Side::Below, kThreshold, true}) {}

  Ref<Node> iceberg;

 protected:
  void Mirror() override { pinch::Follow(iceberg, shield); }
};
TESSAREL_REGISTER(Level341CellManager);

}  // namespace tessarel
