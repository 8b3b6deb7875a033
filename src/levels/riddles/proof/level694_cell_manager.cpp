// 2 clues, each reported by the scene; once all are found, answer 1 wins and every other answer fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level694CellManager final : public proof::ClueCellManager {
 public:
  Level694CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level694CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level694CellManager);

}  // namespace tessarel
