// Question 636, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Laid on its right side (sensitivity 0.7), the level starts its final transitions.
class Level636CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level636CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransitions", &Level636CellManager::finalTransitions);
  }

  Ref<Transition> finalTransitions;
  bool rolled = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(rolled, GyroUtility::IsRolledRight(0.7f))) tilt::StartSet(finalTransitions);
  }
};
TESSAREL_REGISTER(Level636CellManager);

}  // namespace tessarel
