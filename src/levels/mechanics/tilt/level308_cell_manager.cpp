// Question 308, of the tilt family: the answer is to turn the phone a full round.
#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The phone must go round a quarter at a time: on its right side, upside down, on its left side and upright again.
/// Only the next position of the round counts. Back upright, the transitions of `finalTransition` start and the level
/// is won `finalTransitionTime` later (silently nothing without a transition there).
class Level308CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level308CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransition", &Level308CellManager::finalTransition);
    type.Field("finalTransitionTime", &Level308CellManager::finalTransitionTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionTime = 0.6f;
  DeviceRoll deviceRoll = DeviceRoll::NotRolled;

 protected:
  void OnStart() override {
    tilt::ResetOnStart::OnStart();
    deviceRoll = DeviceRoll::NotRolled;
  }

  void OnUpdate() override {
    switch (deviceRoll) {
      case DeviceRoll::NotRolled:
        if (GyroUtility::IsRolledRight(0)) Reach(DeviceRoll::RolledRight, "IsRolledRight");
        break;
      case DeviceRoll::RolledRight:
        if (GyroUtility::IsRolledUpsideDown(0)) Reach(DeviceRoll::RolledUpsideDown, "IsRolledUpsideDown");
        break;
      case DeviceRoll::RolledUpsideDown:
        if (GyroUtility::IsRolledLeft(0)) Reach(DeviceRoll::RolledLeft, "IsRolledLeft");
        break;
      case DeviceRoll::RolledLeft:
        if (!GyroUtility::IsNotRolled(0)) break;
        Reach(DeviceRoll::NotRolled, "IsNotRolled");
        if (tilt::StartSetOn(finalTransition)) tilt::SucceedAfter(*this, finalTransitionTime);
        break;
    }
  }

 private:
  void Reach(DeviceRoll roll, const char* log) {
    Extensions::Info(*this, log);
    deviceRoll = roll;
  }
};
TESSAREL_REGISTER(Level308CellManager);

}  // namespace tessarel
