// Who went to the beach: one answer, which counts only with all four clues found; sooner, it fails.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level325CellManager final : public proof::OneAnswerClueCellManager {
 public:
  Level325CellManager() : OneAnswerClueCellManager(4) {}
  static void Describe(Type<Level325CellManager>& type) { DescribeOneAnswer(type, 4); }
};
TESSAREL_REGISTER(Level325CellManager);

}  // namespace tessarel
