// Question 269: show the proofs, then name who did it.
#include "app/templates/who_is_lying_cell_manager.h"
#include "engine/scene/type_of.h"

namespace tessarel {

/// The detective level with a finish guard: once the right accusation has won, a wrong one is ignored.
class Level269CellManager final : public WhoIsLyingCellManager {
 public:
  static void Describe(Type<Level269CellManager>& type) { type.Base<WhoIsLyingCellManager>(); }

  void NextStep() override {
    BaseCellManager::NextStep();
    if (stepSize() == questionStepSize) isFinished = true;
  }

  void Failure() override {
    if (!isFinished) BaseCellManager::Failure();
  }

  bool isFinished = false;
};
TESSAREL_REGISTER(Level269CellManager);

}  // namespace tessarel
