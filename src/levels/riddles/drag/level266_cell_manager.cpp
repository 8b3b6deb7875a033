// Each drop stills the piece and plays its own transitions. RunMixer, bound in the template, plays the closing
// transitions once every piece is in; Success, also bound, ends the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level266CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level266CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitionObjects", &Level266CellManager::finalTransitionObjects);
    type.Operation("RunMixer", &Level266CellManager::RunMixer);
    type.Operation("Success", &Level266CellManager::Success);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
  }

  void RunMixer() {
    if (stepSize() == questionStepSize) StartChain(finalTransitionObjects.Get());
  }
  void Success() { ReportLevelWon(*this); }

  Ref<Node> finalTransitionObjects;
};
TESSAREL_REGISTER(Level266CellManager);

}  // namespace tessarel
