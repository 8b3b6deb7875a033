// Question 730, of the pinch family: spread past 1.1 times its size, the shield plays `scaleInTransitions`; the pinch
// goes on. Reset() re-arms the level with the shield back at its size, so it can be spread again.
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level730CellManager final : public pinch::ThresholdLevel {
 public:
  static void Describe(Type<Level730CellManager>& type) {
    type.Base<pinch::ThresholdLevel>();
    type.Field("scaleInTransitions", &Level730CellManager::scaleInTransitions);
    type.Operation("Reset", &Level730CellManager::Reset);
  }
  static constexpr float kThreshold = 1.1f;

  Level730CellManager() : ThresholdLevel({Side::Above, kThreshold, false}) {}

  void Reset() {
    solvedBool = false;
    pinch::Unscale(shield);
  }

  Ref<Transition> scaleInTransitions;

 protected:
  void Crossed() override { pinch::StartSet(scaleInTransitions); }
};
TESSAREL_REGISTER(Level730CellManager);

}  // namespace tessarel
