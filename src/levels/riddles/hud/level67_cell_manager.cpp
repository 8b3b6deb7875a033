// A copy of the game's own skip button lies in the level's picture: a tap on it plays the level's answer to that tap,
// and dragged onto a piece of the scene it flies there and the level counts a step a second after it lands. The
// footer's skip button stays as it is, with its price or its count of owned skips. The level starts as every level
// does, with its sounds following the player's sound-effect switch.
#include "app/input/menu_button_click_listener.h"
#include "engine/motion/scene/chain.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level67CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level67CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skipButton", &Level67CellManager::skipButton);
    type.Field("useButtonToSolveTransitions", &Level67CellManager::useButtonToSolveTransitions);
  }

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    const auto drop = drag::AsDrop(objects);
    if (!drop) return;
    Node& skip = drop->target;
    if (auto* drag = skip.Get<ui::Draggable>()) drag->SetInteractable(false);
    if (auto* box = skip.Get<BoxCollider2D>()) box->SetEnabled(false);
    Chain(*this).Move(skip, drop->piece.WorldPosition(), 0.7f).Wait(1).Call([this] { NextStep(); }).Play();
  }

  Ref<Node> skipButton;
  Ref<Node> useButtonToSolveTransitions;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    Run(MakeDraggable());
  }

 private:
  Routine MakeDraggable() {
    Node* skip = skipButton.Get();
    if (!skip) co_return;
    skip->SetTag("Target");
    if (auto* button = skip->Get<ui::Button>()) button->Destroy();
    co_await EndOfFrame{};
    auto& box = skip->Add<BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize(glm::vec2(100, 100));
    skip->Add<ui::Draggable>();
    skip->Add<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    hud::ListenForTaps(*skip, useButtonToSolveTransitions.Get());
  }
};
TESSAREL_REGISTER(Level67CellManager);

}  // namespace tessarel
