// Question 269: show the proofs, then name who did it.
#include "app/templates/who_is_lying_cell_manager.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The detective level with a finish guard: once the right accusation has won, a wrong one is ignored.
class Level269CellManager final : public answer::FinishGuarded<WhoIsLyingCellManager> {
 public:
  static void Describe(Type<Level269CellManager>& type) { type.Base<WhoIsLyingCellManager>(); }
};
TESSAREL_REGISTER(Level269CellManager);

}  // namespace tessarel
