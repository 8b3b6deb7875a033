// Left or right. The first drop plays `enableDisableTransitions`; every drop plays the left or the right transitions
// by the target's name ("Left" or any other). The count never moves here: the played transitions count it, and once
// one step is left every call plays the closing transitions.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level330CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level330CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("leftTransitions", &Level330CellManager::leftTransitions);
    type.Field("rightTransitions", &Level330CellManager::rightTransitions);
    type.Field("enableDisableTransitions", &Level330CellManager::enableDisableTransitions);
    type.Field("finalTransitions", &Level330CellManager::finalTransitions);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          Extensions::Debug(*this,
                            fmt::format("{} Player: {} Target: {}", stepSize(), drop.piece.name(), drop.target.name()));
          if (stepSize() == 0) StartChain(enableDisableTransitions.Get());
          StartChain(drop.target.name() == "Left" ? leftTransitions.Get() : rightTransitions.Get());
        },
        drag::Counting::Never);
    if (questionStepSize == stepSize() + 1) StartChain(finalTransitions.Get());
  }

  Ref<Node> leftTransitions;
  Ref<Node> rightTransitions;
  Ref<Node> enableDisableTransitions;
  Ref<Node> finalTransitions;
};
TESSAREL_REGISTER(Level330CellManager);

}  // namespace tessarel
