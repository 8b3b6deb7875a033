// Drops take the body and box collider off the piece and the target. The first counted drop of a piece with
// transitions shows the half apple at the target and plays the piece's transitions; later ones fly the piece onto
// the target in 0.4 s, where it stays. The full count wins a second later.
#include "engine/motion/scene/node_tweens.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level287CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level287CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitionWaitTime", &Level287CellManager::finalTransitionWaitTime);
    type.Field("halfApple", &Level287CellManager::halfApple);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) { Land(drop); });
    if (IsCountFull()) WinAfter(finalTransitionWaitTime);
  }

  float finalTransitionWaitTime = 1;
  Ref<Node> halfApple;

 private:
  void Land(drag::Drop drop) {
    Unhook(drop.piece);
    Unhook(drop.target);
    if (!drop.piece.Get<Transition>()) return;
    if (stepSize() <= 0) {
      if (halfApple) {
        halfApple->SetActive(true);
        halfApple->SetWorldPosition(drop.target.WorldPosition());
      }
      StartChain(&drop.piece);
      return;
    }
    if (auto* drag = drop.piece.Get<ui::Draggable>()) drag->Destroy();
    if (auto* picture = drop.piece.Get<ui::Graphic>()) picture->SetRaycastTarget(false);
    tween::Move(drop.piece, drop.target.WorldPosition(), 0.4f);
  }

  static void Unhook(Node& node) {
    if (auto* body = node.Get<Rigidbody2D>()) body->Destroy();
    if (auto* box = node.Get<BoxCollider2D>()) {
      box->SetEnabled(false);
      box->Destroy();
    }
  }
};
TESSAREL_REGISTER(Level287CellManager);

}  // namespace tessarel
