// Who built the snowman: two clues (its mittens, a pair of bare hands), then answer 1.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level694CellManager final : public proof::ClueCellManager {
 public:
  Level694CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level694CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level694CellManager);

}  // namespace tessarel
