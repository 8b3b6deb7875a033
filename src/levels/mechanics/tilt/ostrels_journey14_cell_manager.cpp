// Story chapter 14, the rope bridge: lean the phone either way to reach the satchel.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The side the phone is laid on first (sensitivity 0.7) wins: left starts `transition`, right `rightTransition`;
/// one flag serves both, so only one of them ever plays.
class OstrelsJourney14CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<OstrelsJourney14CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &OstrelsJourney14CellManager::transition);
    type.Field("rightTransition", &OstrelsJourney14CellManager::rightTransition);
  }

  Ref<Transition> transition;
  Ref<Transition> rightTransition;
  bool rolled = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(rolled, GyroUtility::IsRolledLeft(0.7f)))
      tilt::StartSet(transition);
    else if (tilt::Once(rolled, GyroUtility::IsRolledRight(0.7f)))
      tilt::StartSet(rightTransition);
  }
};
TESSAREL_REGISTER(OstrelsJourney14CellManager);

}  // namespace tessarel
