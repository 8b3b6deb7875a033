// 3 clues, each reported by the scene; once all are found, answer 1 wins and every other answer fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level695CellManager final : public proof::ClueCellManager {
 public:
  Level695CellManager() : ClueCellManager(3, 1) {}
  static void Describe(Type<Level695CellManager>& type) { DescribeClues(type, 3); }
};
TESSAREL_REGISTER(Level695CellManager);

}  // namespace tessarel
