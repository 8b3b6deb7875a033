// Question 101, of the pinch family: the wallet and `shieldRotate` take the shield's scale while unsolved; closed below
// 0.8 times its size, the pinch stops and `finalTransitions` plays.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level101CellManager final : public pinch::StopAndFinish {
 public:
  static void Describe(Type<Level101CellManager>& type) {
    type.Base<pinch::StopAndFinish>();
    type.Field("wallet", &Level101CellManager::wallet);
    type.Field("shieldRotate", &Level101CellManager::shieldRotate);
  }
  static constexpr float kThreshold = 0.8f;

  Level101CellManager() : StopAndFinish({Side::Below, kThreshold, true}) {}

  Ref<Node> wallet;
  Ref<Node> shieldRotate;

 protected:
  void Mirror() override {
    pinch::Follow(wallet, shield);
    pinch::Follow(shieldRotate, shield);
  }
};
TESSAREL_REGISTER(Level101CellManager);

}  // namespace tessarel
