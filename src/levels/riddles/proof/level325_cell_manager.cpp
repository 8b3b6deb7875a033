// One answer to give, and it counts only with all 4 clues found: given sooner, it fails the level.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level325CellManager final : public proof::OneAnswerClueCellManager {
 public:
  Level325CellManager() : OneAnswerClueCellManager(4) {}
  static void Describe(Type<Level325CellManager>& type) { DescribeOneAnswer(type, 4); }
};
TESSAREL_REGISTER(Level325CellManager);

}  // namespace tessarel
