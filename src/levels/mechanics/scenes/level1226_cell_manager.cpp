// A garden whose flowers must all be watered at once with a draggable fountain. A flower under water fills up over
// `transitionDuration` and wilts back as fast when the water leaves it; 1.2 s after each contact the garden is
// checked, and with every flower at least 90 % full the fountain is taken away, the garden stays as it is, and the
// step is counted a second later.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {

class Level1226CellManager;

/// On the draggable fountain: its water runs only while it is dragged.
class Level1226FountainController final : public Component {
 public:
  static void Describe(Type<Level1226FountainController>& type) {
    type.Field("waters", &Level1226FountainController::waters);
    type.Operation("DragOnBegin", &Level1226FountainController::DragOnBegin);
    type.Operation("DragOnEnd", &Level1226FountainController::DragOnEnd);
  }

  std::vector<Ref<Node>> waters;

  void DragOnBegin() { ShowWaters(true); }
  void DragOnEnd() { ShowWaters(false); }

 private:
  void ShowWaters(bool shown) {
    for (const Ref<Node>& water : waters)
      if (Node* jet = water.Get()) jet->SetActive(shown);
  }
};

/// On each flower: a happy and a sad picture over each other, blended by how much water it has had.
class Level1226FlowerController final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1226FlowerController>& type);

  Ref<ui::Image> happyFlower;
  Ref<ui::Image> sadFlower;
  Ref<Level1226CellManager> cellManager;
  bool isGettingWater = false;
  float transitionDuration = 0.5f;
  float currentTransitionAmount = 0;
  bool IsFinalized = false;

  /// Within 10 % of full.
  bool IsGettingEnoughWater() const { return isGettingEnoughWater_; }

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  /// Moves the amount by one frame of `dt` seconds and shows it.
  void Advance(float dt) {
    if (IsFinalized) return;
    const float before = currentTransitionAmount;
    if (isGettingWater)
      currentTransitionAmount = std::min(currentTransitionAmount + dt, transitionDuration);
    else
      currentTransitionAmount = std::max(currentTransitionAmount - dt, 0.f);
    if (currentTransitionAmount == before) return;
    const float full = transitionDuration > 0 ? currentTransitionAmount / transitionDuration : 1;
    if (auto* happy = happyFlower.Get()) happy->SetColor(Color{1, 1, 1, full});
    if (auto* sad = sadFlower.Get()) sad->SetColor(Color{1, 1, 1, 1 - full});
    isGettingEnoughWater_ = transitionDuration > 0
                                ? std::abs(currentTransitionAmount - transitionDuration) / transitionDuration <= 0.1f
                                : true;
  }

 protected:
  void OnUpdate() override { Advance(Clock().deltaTime); }

 private:
  bool isGettingEnoughWater_ = false;
};

class Level1226CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1226CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("flowers", &Level1226CellManager::flowers);
    type.Field("fountainController", &Level1226CellManager::fountainController);
    type.Operation("FlowerOnCollisionEnter", &Level1226CellManager::FlowerOnCollisionEnter);
    type.Operation("CheckIsGameFinished", &Level1226CellManager::CheckIsGameFinished);
  }

  std::vector<Ref<Level1226FlowerController>> flowers;
  Ref<Level1226FountainController> fountainController;

  static constexpr float kCheckSeconds = 1.2f;
  static constexpr float kStepSeconds = 1;

  void FlowerOnCollisionEnter() {
    InvokeLater(*this, kCheckSeconds, [this] { CheckIsGameFinished(); });
  }

  void CheckIsGameFinished() {
    for (const auto& flower : flowers)
      if (auto* f = flower.Get(); f && !f->IsGettingEnoughWater()) return;
    if (auto* fountain = fountainController.Get())
      if (auto* drag = fountain->node().Get<ui::Draggable>()) drag->SetEnabled(false);
    InvokeLater(*this, kStepSeconds, [this] { NextStep(); });
    for (const auto& flower : flowers)
      if (auto* f = flower.Get()) f->IsFinalized = true;
  }
};

void Level1226FlowerController::Describe(Type<Level1226FlowerController>& type) {
  type.Field("happyFlower", &Level1226FlowerController::happyFlower);
  type.Field("sadFlower", &Level1226FlowerController::sadFlower);
  type.Field("cellManager", &Level1226FlowerController::cellManager);
  type.Field("transitionDuration", &Level1226FlowerController::transitionDuration);
}

void Level1226FlowerController::OnTriggerEnter2D(Collider2D&) {
  isGettingWater = true;
  if (auto* level = cellManager.Get()) level->FlowerOnCollisionEnter();
}

void Level1226FlowerController::OnTriggerExit2D(Collider2D&) { isGettingWater = false; }

TESSAREL_REGISTER(Level1226FountainController);
TESSAREL_REGISTER(Level1226FlowerController);
TESSAREL_REGISTER(Level1226CellManager);

}  // namespace tessarel
