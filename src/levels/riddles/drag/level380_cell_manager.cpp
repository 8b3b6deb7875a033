// Each drop leaves the piece out of play where it landed and plays the transitions of its first child; with the count
// full `finalTransition` plays and the level is won `finalTransitionWaitTime` later.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level380CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level380CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level380CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level380CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      drag::Disarm(drop.piece);
      drag::StartFirstChildChain(&drop.piece);
    });
    if (IsCountFull()) PlayAndWin(finalTransition.Get(), finalTransitionWaitTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 0;
};
TESSAREL_REGISTER(Level380CellManager);

}  // namespace tessarel
