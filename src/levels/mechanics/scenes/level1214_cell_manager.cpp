// A character walks across the scene with a bag while a clock runs. Taking the bag as it passes wins: the character
// comes back, the clock runs once more and stops a second later, and the step is counted a second after that. The
// template's transitions call Failure when the character gets away with it; then the bag can be taken again and the
// character stands at its start. The button restarts the walk, but only while the character is near its start, and
// it takes the bag out of reach until that walk has ended.
#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"

namespace tessarel {

class Level1214CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1214CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1214CellManager::skeletonController);
    type.Field("characterTransition", &Level1214CellManager::characterTransition);
    type.Field("bag", &Level1214CellManager::bag);
    type.Field("bagNextParent", &Level1214CellManager::bagNextParent);
    type.Operation("StartGame", &Level1214CellManager::StartGame);
    type.Operation("StartSkeletons", &Level1214CellManager::StartSkeletons);
    type.Operation("ButtonClicked", &Level1214CellManager::ButtonClicked);
    type.Operation("DragOnBegin", &Level1214CellManager::DragOnBegin);
    type.Operation("SetSuccess", &Level1214CellManager::SetSuccess);
    type.Operation("FreezeClock", &Level1214CellManager::FreezeClock);
  }

  Ref<Level1214SkeletonController> skeletonController;
  Ref<Node> characterTransition;
  Ref<Node> bag;
  Ref<Node> bagNextParent;
  glm::vec3 _characterBasePosition{0};
  bool _isGameFinished = false;

  static constexpr float kRunBackSeconds = 1.2f;
  static constexpr float kFreezeSeconds = 1;
  static constexpr float kSuccessSeconds = 2;
  /// How far (world units) the character may have walked for the button to restart it.
  static constexpr float kNearStart = 1;

  void StartGame() {
    if (_isGameFinished) return;
    if (auto* controller = skeletonController.Get()) {
      controller->StartClock();
      controller->StartCharacter();
    }
    StartCharacterTransition();
  }

  void StartSkeletons() {
    if (auto* controller = skeletonController.Get()) controller->StartSkeletons();
  }

  void ButtonClicked() {
    Node* character = characterTransition.Get();
    if (!character || _characterBasePosition.x < character->WorldPosition().x - kNearStart) return;
    if (Node* taken = bag.Get())
      if (auto* drag = taken->Get<ui::Draggable>()) drag->Destroy();
    StartGame();
  }

  void DragOnBegin() {
    if (_isGameFinished) return;
    if (Node* character = characterTransition.Get())
      for (auto* transition : character->GetAll<Transition>())
        if (auto* move = LocalXMove(*transition)) {
          move->duration = kRunBackSeconds;
          break;
        }
    if (Node* taken = bag.Get()) taken->SetParent(bagNextParent.Get(), true);
    SetSuccess();
  }

  void SetSuccess() {
    if (_isGameFinished) return;
    _isGameFinished = true;
    PutCharacterBack();
    StartCharacterTransition();
    if (auto* controller = skeletonController.Get()) controller->StartClock();
    InvokeLater(*this, kFreezeSeconds, [this] { FreezeClock(); });
    InvokeLater(*this, kSuccessSeconds, [this] { NextStep(); });
  }

  void FreezeClock() {
    if (auto* controller = skeletonController.Get()) controller->FreezeClock();
  }

  void Failure() override {
    if (_isGameFinished) return;
    BaseCellManager::Failure();
    // A bag whose drag is still there keeps it: two drags on one node would fight over the finger.
    if (Node* taken = bag.Get(); taken && !taken->Get<ui::Draggable>()) {
      auto& drag = taken->Add<ui::Draggable>();
      drag.beganDrag.Add(LifeToken(), [this](ui::Draggable&) { DragOnBegin(); });
    }
    PutCharacterBack();
  }

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (Node* character = characterTransition.Get()) _characterBasePosition = character->WorldPosition();
    StartSkeletons();
    StartGame();
    StartCharacterTransition();
  }

 private:
  static TransitionStep* LocalXMove(Transition& transition) {
    for (int nth = 0;; ++nth) {
      TransitionStep* move = transition.FindStep(TransitionStepKind::Move, nth);
      if (!move) return nullptr;
      if (move->space == MoveSpace::Local && move->axes == StepAxes::X) return move;
    }
  }

  void StartCharacterTransition() {
    if (Node* character = characterTransition.Get()) StartTransitions(*character);
  }

  void PutCharacterBack() {
    if (Node* character = characterTransition.Get()) character->SetWorldPosition(_characterBasePosition);
  }
};
TESSAREL_REGISTER(Level1214CellManager);

}  // namespace tessarel
