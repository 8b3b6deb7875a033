// One answer to give, and it counts only with all 2 clues found: given sooner, it fails the level.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level324CellManager final : public proof::OneAnswerClueCellManager {
 public:
  Level324CellManager() : OneAnswerClueCellManager(2) {}
  static void Describe(Type<Level324CellManager>& type) { DescribeOneAnswer(type, 2); }
};
TESSAREL_REGISTER(Level324CellManager);

}  // namespace tessarel
