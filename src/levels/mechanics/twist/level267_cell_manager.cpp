// Question 267: pieces dropped on their targets count the steps; once every piece is placed, each shake of the phone
// starts the final transitions, whose last step calls Success. Shakes before that do nothing.
#include <glm/geometric.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level267CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level267CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransitionObjects", &Level267CellManager::finalTransitionObjects);
    type.Operation("Success", &Level267CellManager::Success);
  }

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (stepSize() >= questionStepSize) return;
    if (objects.size() == 2 && objects[0] && objects[1]) {
      MakeInert(*objects[0]);
      twist::StartFirst(*objects[0]);
    }
    SetStepSize(stepSize() + 1);
  }

  /// A shake: counts only once every piece is placed, and then plays the final transitions again each time.
  void NextStep() override {
    if (stepSize() != questionStepSize) return;
    if (Node* finale = finalTransitionObjects.Get()) StartTransitions(*finale);
  }

  /// Called by the final transitions.
  void Success() { ReportSuccess(); }

  Ref<Node> finalTransitionObjects;
};
TESSAREL_REGISTER(Level267CellManager);

/// Counts a shake of the phone in any direction (the whole acceleration) as the level's NextStep.
class Level267ShakeListener final : public twist::ShakeListener<BaseCellManager> {
 public:
  static void Describe(Type<Level267ShakeListener>& type) { DescribeFields(type); }

 protected:
  float Tested(glm::vec3 a) const override { return glm::dot(a, a); }
  void Shaken(BaseCellManager& level) override { level.NextStep(); }
};
TESSAREL_REGISTER(Level267ShakeListener);

}  // namespace tessarel
