// A bird that has left its perch, brought into contact with what it wants, is let out of its box and answers; the
// step is counted a second later. The food button sends the bird off instead, and the level fails 3.5 s later unless
// a step was counted by then. The button works only while the bird has not gone more than 1 unit left of its start.
#include <cmath>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"

namespace tessarel {

class Level1216CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1216CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1216CellManager::skeletonController);
    type.Field("box", &Level1216CellManager::box);
    type.Field("birdTransition", &Level1216CellManager::birdTransition);
    type.Operation("FoodButtonClicked", &Level1216CellManager::FoodButtonClicked);
    type.Operation("SetSuccess", &Level1216CellManager::SetSuccess);
  }

  Ref<Level1216SkeletonController> skeletonController;
  Ref<Node> box;
  Ref<Node> birdTransition;
  glm::vec3 _birdBasePosition{0};

  static constexpr float kSuccessSeconds = 0.2f;
  static constexpr float kStepSeconds = 1;
  static constexpr float kFailureSeconds = 3.5f;
  /// How far (local units) the bird must have moved from its start.
  static constexpr float kMoved = 1;

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    Node* bird = Bird();
    if (!bird || std::abs(bird->localPosition().x - _birdBasePosition.x) < kMoved) return;
    InvokeLater(*this, kSuccessSeconds, [this] { SetSuccess(); });
  }

  void FoodButtonClicked() {
    Node* bird = Bird();
    if (!bird || _birdBasePosition.x > bird->localPosition().x + kMoved) return;
    if (Node* transitions = birdTransition.Get()) StartTransitions(*transitions);
    InvokeLater(*this, kFailureSeconds, [this] { Failure(); });
  }

  void SetSuccess() {
    if (Node* shut = box.Get()) shut->SetActive(false);
    if (Node* transitions = birdTransition.Get()) {
      // The bird's own move goes nowhere now: it stays where it is.
      const Node* bird = Bird();
      const glm::vec3 here = (bird ? bird : transitions)->localPosition();
      for (auto* transition : transitions->GetAll<Transition>())
        for (int nth = 0; auto* move = transition->FindStep(TransitionStepKind::Move, nth); ++nth)
          if (move->space == MoveSpace::Local && !move->relative) {
            move->to = here;
            move->toNode = nullptr;
            move->duration = 0;
          }
      StartTransitions(*transitions);
    }
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
    InvokeLater(*this, kStepSeconds, [this] { NextStep(); });
  }

  /// A success already counted cancels a pending failure.
  void Failure() override {
    if (stepSize() > 0) return;
    if (Node* bird = Bird()) bird->SetLocalPosition(_birdBasePosition);
    BaseCellManager::Failure();
  }

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    if (Node* bird = Bird()) _birdBasePosition = bird->localPosition();
  }

 private:
  /// The bird is the node its animation controller sits on.
  Node* Bird() const {
    auto* controller = skeletonController.Get();
    return controller ? &controller->node() : nullptr;
  }
};
TESSAREL_REGISTER(Level1216CellManager);

}  // namespace tessarel
