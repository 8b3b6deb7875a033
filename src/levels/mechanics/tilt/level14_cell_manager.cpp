// Question 14, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turned upside down, the level starts its transition (a colour change).
class Level14CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level14CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level14CellManager::transition);
  }

  Ref<Transition> transition;
  bool deviceUpsideDown = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(deviceUpsideDown, GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(transition);
  }
};
TESSAREL_REGISTER(Level14CellManager);

}  // namespace tessarel
