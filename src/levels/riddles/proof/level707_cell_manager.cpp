// Three clues reported by the scene, and one more thing to see: turning the phone (face down, or on either side)
// plays the final reveal, once.
#include "app/input/gyro_utility.h"
#include "engine/motion/scene/transition.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

enum class RollDevice { RolledLeft = 0, NotRolled = 1, RolledRight = 2, RolledUpsideDown = 3 };

class Level707CellManager final : public proof::ClueCellManager {
 public:
  Level707CellManager() : ClueCellManager(3, 1) {}
  static void Describe(Type<Level707CellManager>& type) {
    DescribeClues(type, 3);
    type.Field("finalTransition", &Level707CellManager::finalTransition);
    type.Field("isChangeOrientation", &Level707CellManager::isChangeOrientation);
  }

  Ref<Transition> finalTransition;
  bool isChangeOrientation = false;
  RollDevice deviceRoll = RollDevice::NotRolled;

 protected:
  void OnStart() override {
    ClueCellManager::OnStart();
    GyroUtility::ResetRotation();
    deviceRoll = RollDevice::NotRolled;
  }
  void OnUpdate() override {
    if (deviceRoll != RollDevice::NotRolled || isChangeOrientation) return;
    if (GyroUtility::IsFacedDownwards(0) || GyroUtility::IsRolledRight(0) || GyroUtility::IsRolledLeft(0)) {
      if (auto* transition = finalTransition.Get()) transition->Start();
      isChangeOrientation = true;
    }
  }
};
TESSAREL_REGISTER(Level707CellManager);

}  // namespace tessarel
