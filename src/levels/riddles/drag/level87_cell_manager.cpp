// A drop stills the piece and plays the transitions of `effectedObjects`; those end the level through GameSuccess.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level87CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level87CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("effectedObjects", &Level87CellManager::effectedObjects);
    type.Operation("GameSuccess", &Level87CellManager::GameSuccess);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      MakeInert(drop.piece);
      StartChain(effectedObjects.Get());
    });
  }

  void GameSuccess() { ReportLevelWon(*this); }

  Ref<Node> effectedObjects;
};
TESSAREL_REGISTER(Level87CellManager);

}  // namespace tessarel
