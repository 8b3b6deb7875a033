// A drop stills the piece and plays the transitions on its first child; those transitions end the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level565CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level565CellManager>& type) { type.Base<drag::DropLevel>(); }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, drag::StillAndPlayFirstChild, drag::Counting::Never);
  }
};
TESSAREL_REGISTER(Level565CellManager);

}  // namespace tessarel
