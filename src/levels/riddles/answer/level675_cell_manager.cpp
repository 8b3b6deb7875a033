// Question 675: counted steps with a finish guard.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The base count wins once full; from then on a wrong move no longer fails the level.
class Level675CellManager final : public answer::FinishGuarded<BaseCellManager> {
 public:
  static void Describe(Type<Level675CellManager>& type) { type.Base<BaseCellManager>(); }
};
TESSAREL_REGISTER(Level675CellManager);

}  // namespace tessarel
