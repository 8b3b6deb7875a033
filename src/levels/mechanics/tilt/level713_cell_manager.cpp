// Question 713, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turned upside down (sensitivity 0.5), the level starts its final transitions.
class Level713CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level713CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransitions", &Level713CellManager::finalTransitions);
  }

  Ref<Transition> finalTransitions;
  bool rolled = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(rolled, GyroUtility::IsRolledUpsideDown(0.5f))) tilt::StartSet(finalTransitions);
  }
};
TESSAREL_REGISTER(Level713CellManager);

}  // namespace tessarel
