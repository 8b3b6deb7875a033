/*
 * Works by piece number throughout: OnStart records each piece's home in list order, so number
 * minus one finds both the node and its home. A drop is used only once ReadPlacement has two
 * numbers for it; Seat then locks that pair, and ReturnAllThenReset flies the pieces home and
 * unlocks the lists through Reset.
 */
#include "levels/riddles/drag/numbered_slots.h"

#include "engine/motion/scene/node_tweens.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::drag {
namespace {

constexpr float kSeatSeconds = 0.2f;

template <class T>
void Enable(T* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

Routine ReturnThenReset(float returnSeconds, std::function<void()> reset) {
  // The wait outlasts the flight, so nothing is switched on while a piece is still moving: a 0.5 s
  // return resets after 0.8 s.
  co_await Seconds(returnSeconds + 0.3f);
  reset();
}

}  // namespace

void NumberedSlotsLevel::Describe(Type<NumberedSlotsLevel>& type) {
  type.Base<DropLevel>();
  type.Field("boxColliders", &NumberedSlotsLevel::boxColliders);
  type.Field("playerTransforms", &NumberedSlotsLevel::playerTransforms);
  type.Field("dragList", &NumberedSlotsLevel::dragList);
}

void NumberedSlotsLevel::OnStart() {
  DropLevel::OnStart();
  defaultPositions.clear();
  // An empty reference still adds an entry, which keeps the indices in step: with piece 2 missing,
  // piece 3's home is still at index 2.
  for (const auto& piece : playerTransforms)
    defaultPositions.push_back(piece ? glm::vec2(piece->WorldPosition()) : glm::vec2(0));
}

std::optional<Placement> NumberedSlotsLevel::ReadPlacement(Nodes objects) {
  const auto drop = AsDrop(objects);
  if (!drop) return std::nullopt;
  const auto piece = NumberOf(drop->piece);
  const auto slot = NumberOf(drop->target);
  if (!piece || !slot) return std::nullopt;
  return Placement{drop->piece, drop->target, *piece, *slot};
}

void NumberedSlotsLevel::Seat(const Placement& placement) {
  tween::Move(placement.piece, placement.slot.WorldPosition(), kSeatSeconds);
  // These are switched off, not destroyed, because Reset enables the same components again.
  Enable(placement.piece.Get<BoxCollider2D>(), false);
  Enable(placement.piece.Get<ui::Draggable>(), false);
  Enable(placement.slot.Get<BoxCollider2D>(), false);
}

std::shared_ptr<motion::Tween> NumberedSlotsLevel::ReturnPiece(int number, float seconds) {
  const auto index = static_cast<std::size_t>(number - 1);
  // With three pieces, 3 gives index 2 and passes, while 4 gives index 3 and returns null. Zero
  // would wrap to a huge index, but the first test already rejects it.
  if (number < 1 || index >= playerTransforms.size() || index >= defaultPositions.size()) return nullptr;
  Node* piece = playerTransforms[index].Get();
  if (!piece) return nullptr;
  return tween::Move(*piece, {defaultPositions[index], 0}, seconds);
}

void NumberedSlotsLevel::ReturnAllThenReset(float returnSeconds) {
  for (int number = 1; number <= static_cast<int>(playerTransforms.size()); ++number)
    ReturnPiece(number, returnSeconds);
  // Reset is virtual, so a subclass's override runs here.
  RunTimed(ReturnThenReset(returnSeconds, [this] { Reset(); }));
}

void NumberedSlotsLevel::Reset() {
  for (auto& collider : boxColliders) Enable(collider.Get(), true);
  for (auto& drag : dragList) Enable(drag.Get(), true);
}

}  // namespace tessarel::drag
