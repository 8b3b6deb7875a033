// Question 673, of the pinch family: the punch follows the shield at a fifth of its scale; spread past twice its size,
// the pinch stops and `finalTransitions` plays.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level673CellManager final : public pinch::StopAndFinish {
 public:
  static void Describe(Type<Level673CellManager>& type) {
    type.Base<pinch::StopAndFinish>();
    type.Field("punch", &Level673CellManager::punch);
  }
  static constexpr float kThreshold = 2;
  /// The punch grows at this share of the shield's scale.
  static constexpr float kPunchShare = 0.2f;

  Level673CellManager() : StopAndFinish({Side::Above, kThreshold, true}) {}

  Ref<Node> punch;

 protected:
  void Mirror() override { pinch::Follow(punch, shield, kPunchShare); }
};
TESSAREL_REGISTER(Level673CellManager);

}  // namespace tessarel
