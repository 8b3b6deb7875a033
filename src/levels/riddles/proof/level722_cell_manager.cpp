// One clue; a piece laid on its target stays there and uncovers what the target hid (its first child's reveal).
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level722CellManager final : public proof::ContactClueCellManager {
 public:
  Level722CellManager() : ContactClueCellManager(1, 1, {.revealTarget = true}) {}
  static void Describe(Type<Level722CellManager>& type) { DescribeClues(type, 1); }
};
TESSAREL_REGISTER(Level722CellManager);

}  // namespace tessarel
