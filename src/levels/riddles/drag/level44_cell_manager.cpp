// Each drop stills the piece and plays its own transitions; a second after the count is full `effectedObject` plays,
// and the level is won two seconds after that.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level44CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level44CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("effectedObject", &Level44CellManager::effectedObject);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
    if (IsCountFull()) WaitPlayAndWin(1, effectedObject.Get(), 2);
  }

  Ref<Node> effectedObject;
};
TESSAREL_REGISTER(Level44CellManager);

}  // namespace tessarel
