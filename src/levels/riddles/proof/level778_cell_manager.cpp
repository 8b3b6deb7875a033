// Four clues; a piece laid on its target stays there, and both play their reveals, the target's first.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level778CellManager final : public proof::ContactClueCellManager {
 public:
  Level778CellManager() : ContactClueCellManager(4, 1, {.revealTarget = true, .revealPiece = true}) {}
  static void Describe(Type<Level778CellManager>& type) { DescribeClues(type, 4); }
};
TESSAREL_REGISTER(Level778CellManager);

}  // namespace tessarel
