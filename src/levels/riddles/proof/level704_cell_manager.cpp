// Who ate the carrots: three clues (a horseshoe print, the horse's bucket, a tuft of mane), then answer 1.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level704CellManager final : public proof::ClueCellManager {
 public:
  Level704CellManager() : ClueCellManager(3, 1) {}
  static void Describe(Type<Level704CellManager>& type) { DescribeClues(type, 3); }
};
TESSAREL_REGISTER(Level704CellManager);

}  // namespace tessarel
