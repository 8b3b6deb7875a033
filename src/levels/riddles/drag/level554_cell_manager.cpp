// A drop that carries its pair counts, stills the piece and plays the transitions of its first child; those end the
// level (their last step calls NextStep). The shipped plug reports no drops: it is a puzzle piece that settles in its
// socket by itself and plays the same transitions.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level554CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level554CellManager>& type) { type.Base<drag::DropLevel>(); }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [](drag::Drop drop) {
          MakeInert(drop.piece);
          drag::StartFirstChildChain(&drop.piece);
        },
        drag::Counting::PairsOnly);
  }
};
TESSAREL_REGISTER(Level554CellManager);

}  // namespace tessarel
