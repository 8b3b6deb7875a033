// A big rock is swiped out of the way; then a worm dragged onto its goal crawls home and the character dances.
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"

namespace tessarel {

/// On each worm: its crawl into the goal (after which it goes), its way back, and its drag.
class Level1211WormController final : public Component {
 public:
  static void Describe(Type<Level1211WormController>& type) {
    type.Field("finalTransition", &Level1211WormController::finalTransition);
    type.Field("returnTransition", &Level1211WormController::returnTransition);
    type.Operation("BeginFinalTransition", &Level1211WormController::BeginFinalTransition);
    type.Operation("BeginReturnTransition", &Level1211WormController::BeginReturnTransition);
    type.Operation("DisableDrag", &Level1211WormController::DisableDrag);
  }

  Ref<Transition> finalTransition;
  Ref<Transition> returnTransition;

  // Counted from the start of the crawl, not from its end, so a longer transition would be cut
  // short when the node goes inactive.
  static constexpr float kHideSeconds = 0.5f;

  void BeginFinalTransition() {
    if (auto* run = finalTransition.Get()) run->Start();
    // Runs even when no final transition is set, so the worm disappears either way.
    Later(*this, kHideSeconds, [this] { node().SetActive(false); });
  }
  void BeginReturnTransition() {
    if (auto* run = returnTransition.Get()) run->Start();
  }
  // Takes the worm out of the player's hand, so that a drag does not compete with the crawl for
  // its position.
  void DisableDrag() {
    if (auto* drag = node().Get<ui::Draggable>()) drag->SetInteractable(false);
  }
};

// Counts the level's two steps: one as the rock is swiped, the other once the character's answer
// has had its time. The goal's collision controller calls DisableInputs and SetSuccess in that
// order, with the worm's crawl started in between.
class Level1211CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1211CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1211CellManager::skeletonController);
    type.Field("bigRock", &Level1211CellManager::bigRock);
    type.Field("worms", &Level1211CellManager::worms);
    type.Operation("SetIdle", &Level1211CellManager::SetIdle);
    type.Operation("SwipeBigRock", &Level1211CellManager::SwipeBigRock);
    type.Operation("DisableInputs", &Level1211CellManager::DisableInputs);
    type.Operation("SetSuccess", &Level1211CellManager::SetSuccess);
  }

  Ref<Level1211SkeletonController> skeletonController;
  Ref<Node> bigRock;
  std::vector<Ref<Level1211WormController>> worms;
  bool _isBigRockSwiped = false;

  static constexpr float kSuccessSeconds = 3;

  void SetIdle() {
    if (auto* controller = skeletonController.Get()) controller->SetIdle();
  }
  /// The rock rolls away once; that is the first step.
  void SwipeBigRock() {
    if (_isBigRockSwiped) return;
    // Set before anything starts, so a repeated swipe neither replays the transitions nor counts a
    // second step.
    _isBigRockSwiped = true;
    if (auto* rock = bigRock.Get()) StartTransitions(*rock);
    NextStep();
  }
  void DisableInputs() {
    // Calling front() on an empty vector is undefined, hence the early return. Only the first worm
    // in the list has its drag switched off.
    if (worms.empty()) return;
    if (auto* worm = worms.front().Get()) worm->DisableDrag();
  }
  void SetSuccess() {
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
    // The step waits 3 s from the start of the answer. As the goal calls this 0.5 s after contact,
    // the step counts about 3.5 s after the worm touches it.
    Later(*this, kSuccessSeconds, [this] { NextStep(); });
  }

 protected:
  // The base set-up runs first, then the character goes idle before any input has been handled.
  void OnCreate() override {
    BaseCellManager::OnCreate();
    SetIdle();
  }
};

/// On the goal: the first worm that reaches it crawls in, and the character answers half a second later.
class Level1211CollisionController final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1211CollisionController>& type) {
    type.Field("cellManager", &Level1211CollisionController::cellManager);
  }

  Ref<Level1211CellManager> cellManager;
  bool _isFinished = false;

  static constexpr float kSuccessSeconds = 0.5f;

  void OnTriggerEnter2D(Collider2D& other) override {
    if (_isFinished || other.node().tag() != "Target") return;
    // Latched for good on the first "Target" contact: a second worm, or the same one entering
    // again, would otherwise start another success and count another step.
    _isFinished = true;
    auto* level = cellManager.Get();
    if (level) level->DisableInputs();
    if (auto* worm = other.node().Get<Level1211WormController>()) worm->BeginFinalTransition();
    // Same length as the worm's kHideSeconds, so the answer begins about when the worm vanishes.
    // The manager is fetched again through its reference instead of keeping the raw pointer across
    // the delay.
    Later(*this, kSuccessSeconds, [this] {
      if (auto* manager = cellManager.Get()) manager->SetSuccess();
    });
  }
};

TESSAREL_REGISTER(Level1211WormController);
TESSAREL_REGISTER(Level1211CellManager);
TESSAREL_REGISTER(Level1211CollisionController);

}  // namespace tessarel
