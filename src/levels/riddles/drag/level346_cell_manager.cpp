// Each drop leaves the piece lying where it landed, out of play; with the count full `finalTransition` plays and the
// level is won `finalTranstionEndTime` later.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level346CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level346CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level346CellManager::finalTransition);
    type.Field("finalTranstionEndTime", &Level346CellManager::finalTranstionEndTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      drag::Disarm(drop.piece);
    });
    if (IsCountFull()) PlayAndWin(finalTransition.Get(), finalTranstionEndTime);
  }

  Ref<Node> finalTransition;
  float finalTranstionEndTime = 0.6f;
};
TESSAREL_REGISTER(Level346CellManager);

}  // namespace tessarel
