// Whose tooth is in the cupcake: two clues (the tooth, a laugh with a gap), then answer 0.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level692CellManager final : public proof::ClueCellManager {
 public:
  Level692CellManager() : ClueCellManager(2, 0) {}
  static void Describe(Type<Level692CellManager>& type) { DescribeClues(type, 2); }
};
TESSAREL_REGISTER(Level692CellManager);

}  // namespace tessarel
