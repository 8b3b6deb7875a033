// Question 814, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turned upside down, the level starts its transition.
class Level814CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level814CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level814CellManager::transition);
  }

  Ref<Transition> transition;
  bool final = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(final, GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(transition);
  }
};
TESSAREL_REGISTER(Level814CellManager);

}  // namespace tessarel
