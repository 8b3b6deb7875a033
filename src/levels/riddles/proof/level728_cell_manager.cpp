// Two clues; a piece laid on its target stays there, and both play their reveals, the target's first.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level728CellManager final : public proof::ContactClueCellManager {
 public:
  Level728CellManager() : ContactClueCellManager(2, 1, {.revealTarget = true, .revealPiece = true}) {}
  static void Describe(Type<Level728CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level728CellManager);

}  // namespace tessarel
