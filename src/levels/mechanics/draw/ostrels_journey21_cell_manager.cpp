// Story chapter 21: the loop that catches the runaway blot leaves a mark that fades out where it closed.
#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/draw/draw_complete_cell_manager.h"

namespace tessarel {

class OstrelsJourney21CellManager final : public LoopMarkCellManager {
 public:
  static void Describe(Type<OstrelsJourney21CellManager>& type) { type.Base<LoopMarkCellManager>(); }

 protected:
  void UpdateCycleInputSuccessState() override {
    DrawCompleteCellManager::UpdateCycleInputSuccessState();
    if (!LoopClosed()) return;
    Extensions::Info(*this, "success");
    MarkLoop(0);
  }
};
TESSAREL_REGISTER(OstrelsJourney21CellManager);

}  // namespace tessarel
