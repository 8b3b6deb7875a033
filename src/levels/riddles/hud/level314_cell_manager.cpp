// Two gifts lifted from the game screen's gift icons, each for its own place: a drop counts only when the gift and the
// target carry the same id, and then the gift glides onto the target and plays its first child's transitions. The
// first gift, once dragged up into the level's part of the screen, comes home to the level and is held inside the
// second gift's drag limits. With both in, `finalTransition` plays and the level is won `finalTransitionWaitTime`
// later.
#include "core/logging/extensions.h"
#include "engine/motion/scene/chain.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/hud/gift_level.h"
#include "levels/riddles/hud/level314_player_id.h"

namespace tessarel {

class Level314CellManager final : public hud::GiftLevel {
 public:
  static void Describe(Type<Level314CellManager>& type) {
    type.Base<hud::GiftLevel>();
    type.Field("dragGift1", &Level314CellManager::dragGift1);
    type.Field("dragGift2", &Level314CellManager::dragGift2);
    type.Operation("OnHiddenGiftDragBegin", &Level314CellManager::OnHiddenGiftDragBegin);
    type.Operation("OnHiddenGiftDragEnd", &Level314CellManager::OnHiddenGiftDragEnd);
  }

  /// A drop of a gift on a place that is not its own, or of anything without an id, changes nothing.
  void NextStepWithInteraction(Nodes objects) override {
    const auto drop = drag::AsDrop(objects);
    if (!drop || !SameId(drop->piece, drop->target)) return;
    CountDrop(objects, [this](drag::Drop pair) {
      Node& gift = pair.piece;
      for (auto* body : gift.GetAll<Rigidbody2D>()) body->Destroy();
      for (auto* circle : gift.GetAll<CircleCollider2D>()) circle->Destroy();
      if (auto* drag = gift.Get<ui::Draggable>()) drag->Destroy();
      Node* first = gift.ChildCount() > 0 ? &gift.Child(0) : nullptr;
      if (!first || !first->Get<Transition>()) return;
      Chain(*this)
          .Move(gift, pair.target.WorldPosition(), 0.4f)
          .Call([child = Ref<Node>(first)] { StartChain(child.Get()); })
          .Play();
    });
    if (IsCountFull()) RunTimed(FinalTransition());
  }

  void OnHiddenGiftDragBegin() {
    Extensions::Debug(*this, "Gift1 drag start.");
    isHiddenGiftDragged = true;
  }
  void OnHiddenGiftDragEnd() {
    Extensions::Debug(*this, "Gift1 drag end.");
    isHiddenGiftDragged = false;
  }

  Ref<ui::Draggable> dragGift1;
  Ref<ui::Draggable> dragGift2;
  bool isHiddenGiftDragged = false;
  bool isHiddenGiftClamped = false;

 protected:
  void OnUpdate() override {
    if (!isHiddenGiftDragged || isHiddenGiftClamped) return;
    const Node* gift = gift1.Get();
    const ui::Draggable* limits = dragGift2.Get();
    if (gift && limits && node().WorldToLocal(gift->WorldPosition()).y > limits->limits.minY) ClampHiddenGift();
  }

  void OnNoRewardedIcon() override { ClampHiddenGift(); }

 private:
  void ClampHiddenGift() {
    Extensions::Debug(*this, "Gift1 clamped.");
    ui::Draggable* first = dragGift1.Get();
    const ui::Draggable* second = dragGift2.Get();
    if (first) {
      first->ChangeParent(&node());
      if (second) first->limits = second->limits;
    }
    isHiddenGiftClamped = true;
  }

  static bool SameId(const Node& piece, const Node& target) {
    const auto* mine = piece.Get<Level314PlayerId>();
    const auto* theirs = target.Get<Level314PlayerId>();
    return mine && theirs && mine->playerID == theirs->playerID;
  }

  Routine FinalTransition() {
    StartChain(finalTransition.Get());
    co_await Seconds(finalTransitionWaitTime);
    ReportLevelWon(*this);
    ReturnGifts();
  }
};
TESSAREL_REGISTER(Level314CellManager);
TESSAREL_REGISTER(Level314PlayerId);

}  // namespace tessarel
