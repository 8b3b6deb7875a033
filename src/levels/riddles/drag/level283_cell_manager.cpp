// Each drop stills the piece and plays the transitions on the target's first child; the level is won
// `finalTranstionEndTime` after the count is full.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level283CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level283CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTranstionEndTime", &Level283CellManager::finalTranstionEndTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      MakeInert(drop.piece);
      drag::StartFirstChildChain(&drop.target);
    });
    if (IsCountFull()) WinAfter(finalTranstionEndTime);
  }

  float finalTranstionEndTime = 1;
};
TESSAREL_REGISTER(Level283CellManager);

}  // namespace tessarel
