// Drops that match pieces by identity number: pieces and targets of such a level carry a small component with an
// integer `playerId`, and the level compares the numbers.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel::drag {

/// The numbers of a drop's piece and target; nothing when either lacks its identity component (a piece touching
/// something that is no part of the riddle), so that the level ignores the drop.
struct Ids {
  int piece;
  int target;
};

template <class Id>
std::optional<Ids> IdsOf(const Drop& drop) {
  const auto* piece = drop.piece.Get<Id>();
  const auto* target = drop.target.Get<Id>();
  if (!piece || !target) return std::nullopt;
  return Ids{piece->playerId, target->playerId};
}

/// Settles a matched piece: its 2-D body, box collider and drag go, and its first child's transitions play (the
/// piece finding its place).
void SettleMatched(Node& piece);

}  // namespace tessarel::drag
