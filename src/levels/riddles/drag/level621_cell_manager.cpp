// A drop plays the first transitions found in `transitions`; Success, bound in the template, ends the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level621CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level621CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("transitions", &Level621CellManager::transitions);
    type.Operation("Success", &Level621CellManager::Success);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects, [this](drag::Drop) { StartFirstChainUnder(transitions.Get()); }, drag::Counting::Never);
  }

  void Success() { ReportLevelWon(*this); }

  Ref<Node> transitions;
};
TESSAREL_REGISTER(Level621CellManager);

}  // namespace tessarel
