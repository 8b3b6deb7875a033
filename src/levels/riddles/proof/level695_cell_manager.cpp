// What ate the homework: three clues (hoof prints, a bitten page, a scrap in a mouth), then answer 1.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level695CellManager final : public proof::ClueCellManager {
 public:
  Level695CellManager() : ClueCellManager(3, 1) {}
  static void Describe(Type<Level695CellManager>& type) { DescribeClues(type, 3); }
};
TESSAREL_REGISTER(Level695CellManager);

}  // namespace tessarel
