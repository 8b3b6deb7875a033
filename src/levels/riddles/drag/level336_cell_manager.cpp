// The crown in two halves. Each half that reaches its place (Level336CollisionController) is drawn into
// `crownCenter`; with both in, the collected halves shrink away and the whole `crown` grows in their place. The crown
// dropped on its target glides there and, a second later, the level's step is counted.
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/motion/scene/chain.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level336CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level336CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("crown", &Level336CellManager::crown);
    type.Field("crownCenter", &Level336CellManager::crownCenter);
    type.Operation("AddCrownLefSide", &Level336CellManager::AddCrownLefSide);
    type.Operation("AddCrownRightSide", &Level336CellManager::AddCrownRightSide);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    const auto drop = drag::AsDrop(objects);
    auto* whole = crown.Get();
    if (!drop || !whole) return;
    StopDrags(*whole);
    Chain(*this).MoveLocal(*whole, drop->target.localPosition(), 0.3f).Wait(1).Call([this] { NextStep(); }).Play();
  }

  void AddCrownLefSide(Node* half) { AddHalf(half, true, {-61, 10, 0}); }
  void AddCrownRightSide(Node* half) { AddHalf(half, false, {59, -1, 0}); }

  int crownSides = 0;
  Ref<Node> crown;
  Ref<Node> crownCenter;

 private:
  // The finger lets go of it at once, so that no glide back to where the drag began fights the move.
  static void StopDrags(Node& node) {
    if (auto* drag = node.Get<ui::Draggable>()) {
      drag->SetInteractable(false);
      drag->StopDrag();
    }
  }

  void AddHalf(Node* half, bool tilted, glm::vec3 place) {
    auto* center = crownCenter.Get();
    if (!half || !center) return;
    ++crownSides;
    StopDrags(*half);
    half->SetParent(center, true);
    if (tilted) half->SetWorldRotation(glm::quat(glm::radians(glm::vec3(0, 0, -5))));
    Chain(*this)
        .MoveLocal(*half, place, 0.3f)
        .Wait(0.2f)
        .Call([this] {
          if (crownSides == 2) CrownCompleted();
        })
        .Play();
  }

  void CrownCompleted() {
    auto* center = crownCenter.Get();
    auto* whole = crown.Get();
    if (!center || !whole) return;
    Chain(*this)
        .Scale(*center, glm::vec3(0.1f), 0.1f)
        .Call([center, whole] {
          whole->SetActive(true);
          whole->SetWorldPosition(center->WorldPosition());
          center->SetActive(false);
        })
        .Scale(*whole, glm::vec3(1), 0.1f)
        .Play();
  }
};
TESSAREL_REGISTER(Level336CellManager);

/// On a crown half: the first contact with the object named `targetName` runs `action` (bound to the half's side of
/// the crown), once.
class Level336CollisionController final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level336CollisionController>& type) {
    type.Field("targetName", &Level336CollisionController::targetName);
    type.Field("action", &Level336CollisionController::action);
  }

  void OnTriggerEnter2D(Collider2D& other) override {
    if (!enabled() || other.node().name() != targetName) return;
    action.Invoke();
    SetEnabled(false);
  }

  std::string targetName;
  Bindings action;
};
TESSAREL_REGISTER(Level336CollisionController);

}  // namespace tessarel
