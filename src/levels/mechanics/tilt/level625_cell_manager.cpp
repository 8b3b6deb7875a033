// Question 625, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// As question 443.
class Level625CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level625CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level625CellManager::transition);
    type.Operation("ReadyToRotate", &Level625CellManager::ReadyToRotate);
  }
  void ReadyToRotate() { readyToRotate = true; }

  Ref<Transition> transition;
  bool rolled = false;
  bool readyToRotate = false;

 protected:
  void OnStart() override {
    tilt::ResetOnStart::OnStart();
    readyToRotate = true;
  }

  void OnUpdate() override {
    if (tilt::Once(rolled, readyToRotate && GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(transition);
  }
};
TESSAREL_REGISTER(Level625CellManager);

}  // namespace tessarel
