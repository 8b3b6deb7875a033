// A drop stills the TARGET and plays the first transitions found in it; those transitions end the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level343CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level343CellManager>& type) { type.Base<drag::DropLevel>(); }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [](drag::Drop drop) {
          MakeInert(drop.target);
          StartFirstChainUnder(&drop.target);
        },
        drag::Counting::Never);
  }
};
TESSAREL_REGISTER(Level343CellManager);

}  // namespace tessarel
