// Question 308, of the tilt family: the answer is to turn the phone a full round.
#include <cstdint>

#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The phone must go round a quarter at a time: on its right side, upside down, on its left side and upright again.
/// Only the next position of the round counts. Back upright, the transitions of `finalTransition` start and the level
/// is won `finalTransitionTime` later (silently nothing without a transition there).
class Level308CellManager final : public tilt::ResetOnStart {
 public:
  /// Where the phone stands in the round.
  enum class RollDevice : std::int32_t { RolledLeft = 0, NotRolled = 1, RolledRight = 2, RolledUpsideDown = 3 };

  static void Describe(Type<Level308CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("finalTransition", &Level308CellManager::finalTransition);
    type.Field("finalTransitionTime", &Level308CellManager::finalTransitionTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionTime = 0.6f;
  RollDevice deviceRoll = RollDevice::NotRolled;

 protected:
  void OnStart() override {
    tilt::ResetOnStart::OnStart();
    deviceRoll = RollDevice::NotRolled;
  }

  void OnUpdate() override {
    switch (deviceRoll) {
      case RollDevice::NotRolled:
        if (GyroUtility::IsRolledRight(0)) Reach(RollDevice::RolledRight, "IsRolledRight");
        break;
      case RollDevice::RolledRight:
        if (GyroUtility::IsRolledUpsideDown(0)) Reach(RollDevice::RolledUpsideDown, "IsRolledUpsideDown");
        break;
      case RollDevice::RolledUpsideDown:
        if (GyroUtility::IsRolledLeft(0)) Reach(RollDevice::RolledLeft, "IsRolledLeft");
        break;
      case RollDevice::RolledLeft:
        if (!GyroUtility::IsNotRolled(0)) break;
        Reach(RollDevice::NotRolled, "IsNotRolled");
        if (tilt::StartSetOn(finalTransition)) tilt::SucceedAfter(*this, finalTransitionTime);
        break;
    }
  }

 private:
  void Reach(RollDevice roll, const char* log) {
    Extensions::Info(*this, log);
    deviceRoll = roll;
  }
};
TESSAREL_REGISTER(Level308CellManager);

}  // namespace tessarel
