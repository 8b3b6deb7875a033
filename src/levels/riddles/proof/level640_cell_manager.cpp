// Who slept in the little bear's bed: two clues (a hair on the pillow, a ribbon on the chair), then answer 1.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level640CellManager final : public proof::ClueCellManager {
 public:
  Level640CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level640CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level640CellManager);

}  // namespace tessarel
