// Whose kite is in the tree: two clues (the broken string, a snapped spool), then answer 1.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level706CellManager final : public proof::ClueCellManager {
 public:
  Level706CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level706CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level706CellManager);

}  // namespace tessarel
