// Question 833, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Laid on its left side, the level starts its final transition.
class Level833CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level833CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransition", &Level833CellManager::finalTransition);
  }

  Ref<Transition> finalTransition;
  bool final = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(final, GyroUtility::IsRolledLeft(0))) tilt::StartSet(finalTransition);
  }
};
TESSAREL_REGISTER(Level833CellManager);

}  // namespace tessarel
