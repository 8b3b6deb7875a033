/*
 * Handles the drop of a piece on a slot: it compares the two pictures, plays one chain of moves
 * for the glide, and then either makes the piece inert and counts a step or leaves it to a routine
 * that gives it back and fails the level. The step count and the finale together decide whether a
 * drop is still taken. The fitting drop that fills the count also starts the finale.
 */
#include "app/templates/puzzle_cell_manager.h"

#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/motion/scene/chain.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {
namespace {

// Compares the pictures by name, so two different image components match when they show the same
// picture. A node without an image matches nothing.
bool SamePicture(const Node& piece, const Node& slot) {
  const auto* a = piece.Get<ui::Image>();
  const auto* b = slot.Get<ui::Image>();
  return a && b && a->pictureName() == b->pictureName();
}

// Takes the piece as a Ref and tests it again after the wait, because the piece may be gone by
// then; in that case the level is not failed either.
Routine ReturnPiece(const BaseCellManager& level, Ref<Node> piece) {
  co_await Seconds(2);
  if (!piece) co_return;
  StartFirstChainUnder(piece.Get());
  if (auto* drag = piece->Get<ui::Draggable>()) drag->SetEnabled(true);
  ReportLevelFailed(level);
}

}  // namespace

void PuzzleCellManager::Describe(Type<PuzzleCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("finalTranstionStartTime", &PuzzleCellManager::finalTranstionStartTime);
  type.Field("finalTranstionEndTime", &PuzzleCellManager::finalTranstionEndTime);
  type.Field("effectedObject", &PuzzleCellManager::effectedObject);
  type.Field("rotationSfx", &PuzzleCellManager::rotationSfx);
  type.Field("firstSfxSource", &PuzzleCellManager::firstSfxSource);
}

void PuzzleCellManager::NextStepWithInteraction(Nodes objects) {
  // A drop counts only as a pair of live nodes, piece first and slot second, and only while steps
  // are still open.
  if (finale_.Begun() || stepSize() >= questionStepSize || objects.size() != 2 || !objects[0] || !objects[1]) return;
  Node& piece = *objects[0];
  Node& slot = *objects[1];
  Extensions::Debug(*this, fmt::format("Player: {} Target: {}", piece.name(), slot.name()));
  const bool fits = SamePicture(piece, slot);
  // Read before the chain is built, since the glide turns the piece to the slot's angle and this
  // is the angle a wrong piece must turn back to.
  const glm::vec3 rotation = piece.localEulerAngles();
  if (!fits)
    if (auto* drag = piece.Get<ui::Draggable>()) drag->SetEnabled(false);
  Chain chain(*this);
  chain.MoveLocal(piece, slot.localPosition(), 0.5f).Rotate(piece, slot.localEulerAngles(), 0.5f);
  if (!rotationSfx.name.empty()) chain.Join().Sound(rotationSfx.name, 1);
  chain.Scale(piece, piece.localScale() * 1.2f, 0.5f).Scale(piece, slot.localScale(), 0.5f);
  if (fits) {
    MakeInert(piece);
    // Without its body and box the slot takes no further part in collisions, so later pieces are
    // not matched against a filled slot.
    if (auto* body = slot.Get<Rigidbody2D>()) body->Destroy();
    if (auto* box = slot.Get<BoxCollider2D>()) box->Destroy();
  } else {
    chain.Wait(1).Rotate(piece, rotation, 0.5f);
    RunForLevel(*this, ReturnPiece(*this, &piece));
  }
  chain.Play();
  if (fits) {
    // Runs before the count goes up, so an override still sees the number of steps from before
    // this piece.
    OnFitted(slot);
    SetStepSize(stepSize() + 1);
  }
  // Only a fitting drop can make this true, as the guard at the top lets no drop in with a full
  // count. With questionStepSize 3 and two steps done, a fit raises the count to 3 and starts the
  // finale, while a wrong piece leaves it at 2.
  if (stepSize() >= questionStepSize)
    finale_.Play(*this, finalTranstionStartTime, effectedObject, finalTranstionEndTime);
}

void PuzzleCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (firstSfxSource) firstSfxSource->Play();
}

TESSAREL_REGISTER(PuzzleCellManager);

}  // namespace tessarel
