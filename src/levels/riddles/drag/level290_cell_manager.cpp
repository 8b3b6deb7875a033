// Each drop stills the piece and plays its own transitions; once every piece is in, `finalTransition` plays and the
// level is won `finalTransitionWaitTime` later. NextStep only counts.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level290CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level290CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level290CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level290CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
    if (IsCountFull()) PlayAndWin(finalTransition.Get(), finalTransitionWaitTime);
  }

  void NextStep() override { CountStep(); }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
};
TESSAREL_REGISTER(Level290CellManager);

}  // namespace tessarel
