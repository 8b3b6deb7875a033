// Question 619, of the pinch family: spread past 1.2 times its size, the shield starts the transition set of
// `planeTransition`, when it has one; the pinch goes on.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level619CellManager final : public pinch::ThresholdLevel {
 public:
  static void Describe(Type<Level619CellManager>& type) {
    type.Base<pinch::ThresholdLevel>();
    type.Field("planeTransition", &Level619CellManager::planeTransition);
  }
  static constexpr float kThreshold = 1.2f;

  Level619CellManager() : ThresholdLevel({Side::Above, kThreshold, false}) {}

  Ref<Node> planeTransition;

 protected:
  void Crossed() override { pinch::StartSetOn(planeTransition); }
};
TESSAREL_REGISTER(Level619CellManager);

}  // namespace tessarel
