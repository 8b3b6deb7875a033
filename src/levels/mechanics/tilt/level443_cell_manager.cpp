// Question 443, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turned upside down once ready (ready from the start; the template may call ReadyToRotate again), the level starts
/// its transition.
class Level443CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level443CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level443CellManager::transition);
    type.Operation("ReadyToRotate", &Level443CellManager::ReadyToRotate);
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
TESSAREL_REGISTER(Level443CellManager);

}  // namespace tessarel
