// Story chapter 15, the upside-down cave: once the lantern is lit, turn the world over.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Turning the phone upside down counts only once the template has called ReadyToRotate(true) (it starts false);
/// then the final transitions start, once.
class OstrelsJourney15CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<OstrelsJourney15CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransitions", &OstrelsJourney15CellManager::finalTransitions);
    type.Operation("ReadyToRotate", &OstrelsJourney15CellManager::ReadyToRotate);
  }

  void ReadyToRotate(bool value) { readyToRotate = value; }

  Ref<Transition> finalTransitions;
  bool readyToRotate = false;
  bool solvedBool = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(solvedBool, readyToRotate && GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(finalTransitions);
  }
};
TESSAREL_REGISTER(OstrelsJourney15CellManager);

}  // namespace tessarel
