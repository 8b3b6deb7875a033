// Question 651, of the tilt family: the answer is to lay the phone on both sides.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// On its left side the left transitions play, on its right side the right ones, each once; once both have played the
/// final transitions play, once. The three are tested in this order within one frame.
class Level651CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level651CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("leftTransition", &Level651CellManager::leftTransition);
    type.Field("rightTransition", &Level651CellManager::rightTransition);
    type.Field("finalTransition", &Level651CellManager::finalTransition);
  }

  Ref<Transition> leftTransition;
  Ref<Transition> rightTransition;
  Ref<Transition> finalTransition;
  bool rolledLeft = false;
  bool rolledRight = false;
  bool final = false;

 protected:
  void OnUpdate() override {
    if (tilt::Once(rolledLeft, GyroUtility::IsRolledLeft(0))) tilt::StartSet(leftTransition);
    if (tilt::Once(rolledRight, GyroUtility::IsRolledRight(0))) tilt::StartSet(rightTransition);
    if (tilt::Once(final, rolledLeft && rolledRight)) tilt::StartSet(finalTransition);
  }
};
TESSAREL_REGISTER(Level651CellManager);

}  // namespace tessarel
