// Question 309: a loop drawn in the wrong place leaves a mark that fades in where it was drawn.
#include "engine/scene/type_of.h"
#include "levels/mechanics/draw/draw_complete_cell_manager.h"

namespace tessarel {

class Level309CellManager final : public LoopMarkCellManager {
 public:
  static void Describe(Type<Level309CellManager>& type) { type.Base<LoopMarkCellManager>(); }

 protected:
  void UpdateCycleInputFailedState() override {
    DrawCompleteCellManager::UpdateCycleInputFailedState();
    MarkLoop(1);
  }
};
TESSAREL_REGISTER(Level309CellManager);

}  // namespace tessarel
