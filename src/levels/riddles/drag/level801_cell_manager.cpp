// A drop counts only while the paper lies low enough (anchored y below `minY`): then the final transitions start,
// which end the level, and the piece stays where it is. Higher up a drop does nothing. The count never moves.
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level801CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level801CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitions", &Level801CellManager::finalTransitions);
    type.Field("paperTransform", &Level801CellManager::paperTransform);
    type.Field("minY", &Level801CellManager::minY);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          if (!paperTransform || paperTransform->anchoredPosition().y >= minY) return;
          StartChain(finalTransitions.Get());
          MakeInert(drop.piece);
        },
        drag::Counting::Never);
  }

  Ref<Node> finalTransitions;
  Ref<Node> paperTransform;
  float minY = 0;
};
TESSAREL_REGISTER(Level801CellManager);

}  // namespace tessarel
