// Who ate the honey: one answer, which counts only with both clues found (a handprint, a spoon); sooner, it fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level324CellManager final : public proof::OneAnswerClueCellManager {
 public:
  Level324CellManager() : OneAnswerClueCellManager(2) {}
  static void Describe(Type<Level324CellManager>& type) { DescribeOneAnswer(type, 2); }
};
TESSAREL_REGISTER(Level324CellManager);

}  // namespace tessarel
