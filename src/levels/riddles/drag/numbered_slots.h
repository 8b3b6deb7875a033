// The levels whose numbered pieces ("1", "2", ...) go into numbered slots and are judged as a whole once every slot is
// filled: a wrong answer is a failure, after which every piece glides back and the player can try again at once.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class BoxCollider2D;
namespace motion {
class Tween;
}
namespace ui {
class Draggable;
}

namespace drag {

/// A drop whose piece and target are both named by their numbers.
struct Placement {
  Node& piece;
  Node& slot;
  int pieceNumber;
  int slotNumber;
};

/// Base of the numbered-slot levels: it remembers where the pieces started, seats a piece on its slot, and sends the
/// pieces back. `boxColliders` holds the slots' colliders first, then the pieces'; `playerTransforms` and `dragList`
/// hold the pieces in number order (piece k at index k - 1).
class NumberedSlotsLevel : public DropLevel {
 public:
  static void Describe(Type<NumberedSlotsLevel>& type);

  std::vector<Ref<BoxCollider2D>> boxColliders;
  std::vector<Ref<Node>> playerTransforms;
  std::vector<Ref<ui::Draggable>> dragList;
  /// Where each piece started (world x and y), filled at start.
  std::vector<glm::vec2> defaultPositions;

 protected:
  void OnStart() override;

  /// The drop's two objects and their numbers; nothing unless both are named by a number.
  static std::optional<Placement> ReadPlacement(Nodes objects);
  /// Flies the piece onto its slot in 0.2 s, and switches off the piece's collider and drag and the slot's collider.
  static void Seat(const Placement& placement);
  /// Flies piece `number` (from 1) back to where it started over `seconds`; null when there is no such piece.
  std::shared_ptr<motion::Tween> ReturnPiece(int number, float seconds);
  /// Waits for every piece to fly back over `returnSeconds`, then 0.3 s more, and calls Reset.
  void ReturnAllThenReset(float returnSeconds);
  /// Switches every collider and drag of the lists on again; subclasses clear their answers too.
  virtual void Reset();
};

}  // namespace drag
}  // namespace tessarel
