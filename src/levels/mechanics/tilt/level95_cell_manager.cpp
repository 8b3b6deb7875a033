// Question 95, of the tilt family: the answer is to hold the phone differently.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The first time the phone is upside down: the transitions of `effectedObjects` start (when it has any) and the level
/// is won `finalTranstionStartTime` later in any case.
class Level95CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level95CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("effectedObjects", &Level95CellManager::effectedObjects);
    type.Field("finalTranstionStartTime", &Level95CellManager::finalTranstionStartTime);
    type.Operation("BeginTransitions", &Level95CellManager::BeginTransitions);
  }

  void BeginTransitions() { tilt::StartSetOn(effectedObjects); }

  Ref<Node> effectedObjects;
  float finalTranstionStartTime = 1;
  bool upsideDownBool = false;

 protected:
  void OnUpdate() override {
    if (!tilt::Once(upsideDownBool, GyroUtility::IsRolledUpsideDown(0))) return;
    BeginTransitions();
    tilt::SucceedAfter(*this, finalTranstionStartTime);
  }
};
TESSAREL_REGISTER(Level95CellManager);

}  // namespace tessarel
