// Question 382, the tilt family's model: the answer is to turn the phone upside down.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The first time the phone is upside down: the transition set of `finalTransition` starts and, `finalTransitionTime`
/// later, the level is won. Without a transition on `finalTransition` the trigger fires silently.
class Level382CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level382CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransition", &Level382CellManager::finalTransition);
    type.Field("finalTransitionTime", &Level382CellManager::finalTransitionTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionTime = 0.6f;
  bool deviceUpsideDown = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(deviceUpsideDown, GyroUtility::IsRolledUpsideDown(0)) && tilt::StartSetOn(finalTransition))
      tilt::SucceedAfter(*this, finalTransitionTime);
  }
};
TESSAREL_REGISTER(Level382CellManager);

}  // namespace tessarel
