// Every drop that carries its pair stills both the piece and the target and plays the transitions of
// `effectedObject`; four seconds later the level is won, whatever the count.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level51CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level51CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("effectedObject", &Level51CellManager::effectedObject);
  }

  void NextStepWithInteraction(Nodes objects) override {
    const auto drop = drag::AsDrop(objects);
    if (!drop) return;
    drag::LogDrop(*this, *drop);
    drag::Still(drop->piece);
    drag::Still(drop->target);
    StartChain(effectedObject.Get());
    WinAfter(4);
  }

  Ref<Node> effectedObject;
};
TESSAREL_REGISTER(Level51CellManager);

}  // namespace tessarel
