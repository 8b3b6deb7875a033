// Question 118, of the pinch family: spread past 1.1 times its size, the shield hands its scale to the cloud, at that
// moment only, and `scaleTransitions` plays; the pinch goes on.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level118CellManager final : public pinch::ScaleAndPlay {
 public:
  static void Describe(Type<Level118CellManager>& type) {
    type.Base<pinch::ScaleAndPlay>();
    type.Field("cloud", &Level118CellManager::cloud);
  }
  static constexpr float kThreshold = 1.1f;

  Level118CellManager() : ScaleAndPlay({Side::Above, kThreshold, false}) {}

  Ref<Node> cloud;

 protected:
  void Crossed() override {
    pinch::Follow(cloud, shield);
    ScaleAndPlay::Crossed();
  }
};
TESSAREL_REGISTER(Level118CellManager);

}  // namespace tessarel
