// The bull's sound plays from the start. Each drop stills the piece and plays its own transitions; once the count is
// full the bull sets off 0.3 s later and the level is won 2.5 s after that. The red button, bound in the template,
// flashes when pressed, or when let go where it was picked up.
#include <glm/geometric.hpp>

#include "core/logging/extensions.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level112CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level112CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("buttonsAnimator", &Level112CellManager::buttonsAnimator);
    type.Field("redButton", &Level112CellManager::redButton);
    type.Field("bullAnimator", &Level112CellManager::bullAnimator);
    type.Field("bullSound", &Level112CellManager::bullSound);
    type.Operation("RedButtonOnClick", &Level112CellManager::RedButtonOnClick);
    type.Operation("CheckFirstPos", &Level112CellManager::CheckFirstPos);
    type.Operation("CheckIfRedBtnPositionChanged", &Level112CellManager::CheckIfRedBtnPositionChanged);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
    if (IsCountFull()) RunTimed(FinalTransition());
  }

  void RedButtonOnClick() { Flash(); }
  void CheckFirstPos() {
    if (redButton) redButtonPosition = redButton->WorldPosition();
  }
  // A press without a move counts as a press; a button that was moved only says so.
  void CheckIfRedBtnPositionChanged() {
    if (!redButton) return;
    const glm::vec3 moved = redButton->WorldPosition() - redButtonPosition;
    if (glm::dot(moved, moved) < 1e-10f)
      Flash();
    else
      Extensions::Debug(*this, "Red button moved.");
  }

  Ref<AnimatorComponent> buttonsAnimator;
  glm::vec3 redButtonPosition{0};
  Ref<Node> redButton;
  Ref<AnimatorComponent> bullAnimator;
  Ref<Node> bullSound;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    StartChain(bullSound.Get());
  }

 private:
  void Flash() {
    if (buttonsAnimator) buttonsAnimator->SetTrigger("red");
  }

  Routine FinalTransition() {
    co_await Seconds(0.3f);
    if (bullAnimator) bullAnimator->SetTrigger("move");
    co_await Seconds(2.5f);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level112CellManager);

}  // namespace tessarel
