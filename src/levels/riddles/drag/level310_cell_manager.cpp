// Each drop stills the piece where it lies; once the count is full `finalTransition` plays and the level is won
// `finalTransitionWaitTime` later. NextStep only counts, so the scene's own steps add to the count without ending it.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level310CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level310CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level310CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level310CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) { MakeInert(drop.piece); });
    if (IsCountFull()) PlayAndWin(finalTransition.Get(), finalTransitionWaitTime);
  }

  void NextStep() override { CountStep(); }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
};
TESSAREL_REGISTER(Level310CellManager);

}  // namespace tessarel
