// A drop plays the transitions on the piece's first child and leaves the piece free; those transitions end the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level564CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level564CellManager>& type) { type.Base<drag::DropLevel>(); }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects, [](drag::Drop drop) { drag::StartFirstChildChain(&drop.piece); }, drag::Counting::Never);
  }
};
TESSAREL_REGISTER(Level564CellManager);

}  // namespace tessarel
