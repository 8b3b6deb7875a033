// CheckIfDroneOnFloor, bound in the template, counts a landing once the drone is low enough (local y below -550): it
// plays the landing's transitions and takes a step. The full count wins 2.4 s later.
#include "core/logging/extensions.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level25CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level25CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("Drone", &Level25CellManager::Drone);
    type.Field("transitionsObject", &Level25CellManager::transitionsObject);
    type.Operation("CheckIfDroneOnFloor", &Level25CellManager::CheckIfDroneOnFloor);
  }

  void CheckIfDroneOnFloor() {
    if (!Drone || Drone->localPosition().y >= kFloor) return;
    Extensions::Debug(*this, "Drone landed.");
    StartChain(transitionsObject.Get());
    NextStep();
  }

  void NextStep() override {
    CountStep();
    if (IsCountFull()) WinAfter(2.4f);
  }

  Ref<Node> Drone;
  Ref<Node> transitionsObject;

 private:
  static constexpr float kFloor = -550;
};
TESSAREL_REGISTER(Level25CellManager);

}  // namespace tessarel
