// One answer, which counts only with all four clues found; given sooner, it fails the level.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level379CellManager final : public proof::OneAnswerClueCellManager {
 public:
  Level379CellManager() : OneAnswerClueCellManager(4) {}
  static void Describe(Type<Level379CellManager>& type) { DescribeOneAnswer(type, 4); }
};
TESSAREL_REGISTER(Level379CellManager);

}  // namespace tessarel
