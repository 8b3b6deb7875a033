// Question 626, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turned upside down, the level starts its transition.
class Level626CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level626CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level626CellManager::transition);
  }

  Ref<Transition> transition;
  bool rolled = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(rolled, GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(transition);
  }
};
TESSAREL_REGISTER(Level626CellManager);

}  // namespace tessarel
