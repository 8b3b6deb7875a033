// Two gifts lifted from the game screen's gift icons go into the scene; each drop stills the gift and plays the
// transitions of its first child, and with both in, `finalTransition` plays, the gifts come home to the level, and it
// is won `finalTransitionWaitTime` later.
#include "app/levels/level_manager.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/hud/gift_level.h"

namespace tessarel {

class Level313CellManager final : public hud::GiftLevel {
 public:
  static void Describe(Type<Level313CellManager>& type) { type.Base<hud::GiftLevel>(); }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      for (auto* body : drop.piece.GetAll<Rigidbody2D>()) body->Destroy();
      for (auto* circle : drop.piece.GetAll<CircleCollider2D>()) circle->Destroy();
      if (auto* drag = drop.piece.Get<ui::Draggable>()) drag->Destroy();
      drag::StartFirstChildChain(&drop.piece);
    });
    if (IsCountFull()) FinalTransition();
  }

 private:
  // The level manager's win with its delay: input is locked from this moment, not only once the wait is over.
  void FinalTransition() {
    StartChain(finalTransition.Get());
    ReturnGifts();
    if (IsBeingRemoved(*this)) return;
    if (auto* levels = LevelManager::Instance(); levels && IsCurrentLevel())
      levels->WinLevel(finalTransitionWaitTime);
    else
      WinAfter(finalTransitionWaitTime);
  }
};
TESSAREL_REGISTER(Level313CellManager);

}  // namespace tessarel
