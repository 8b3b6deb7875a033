// Three clues; a piece laid on its target stays there and shows what it carried (its first child's reveal).
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level720CellManager final : public proof::ContactClueCellManager {
 public:
  Level720CellManager() : ContactClueCellManager(3, 1, {.revealPiece = true}) {}
  static void Describe(Type<Level720CellManager>& type) { DescribeClues(type, 3); }
};
TESSAREL_REGISTER(Level720CellManager);

}  // namespace tessarel
