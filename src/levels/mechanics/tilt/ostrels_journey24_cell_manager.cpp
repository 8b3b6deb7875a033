// Story chapter 24, homeward: lean the boat to catch the wind.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// Laying the phone on either side counts only once the template has called ReadyToRotate (it starts false); then
/// `transition` starts, once.
class OstrelsJourney24CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<OstrelsJourney24CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &OstrelsJourney24CellManager::transition);
    type.Operation("ReadyToRotate", &OstrelsJourney24CellManager::ReadyToRotate);
  }

  void ReadyToRotate() { readyToRotate = true; }

  Ref<Transition> transition;
  bool readyToRotate = false;
  bool rolled = false;

 protected:
  void OnUpdate() override {
    const bool onASide = GyroUtility::IsRolledLeft(0) || GyroUtility::IsRolledRight(0);
    if (tilt::Once(rolled, readyToRotate && onASide)) tilt::StartSet(transition);
  }
};
TESSAREL_REGISTER(OstrelsJourney24CellManager);

}  // namespace tessarel
