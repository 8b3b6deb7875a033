// Question 741, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Laid on either side, the level starts its final transition.
class Level741CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level741CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransition", &Level741CellManager::finalTransition);
  }

  Ref<Transition> finalTransition;
  bool final = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(final, (GyroUtility::IsRolledLeft(0) || GyroUtility::IsRolledRight(0))))
      tilt::StartSet(finalTransition);
  }
};
TESSAREL_REGISTER(Level741CellManager);

}  // namespace tessarel
