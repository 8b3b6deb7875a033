// A drop pauses the piece's drag for a second and plays its first child; the count never moves. IncreaseCounter,
// bound in the template, starts the half transitions on its first call and the full ones on its second; after that
// nothing, until ResetCounter. The full transitions end the level.
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level562CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level562CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("halfTransition", &Level562CellManager::halfTransition);
    type.Field("fullTransition", &Level562CellManager::fullTransition);
    type.Operation("IncreaseCounter", &Level562CellManager::IncreaseCounter);
    type.Operation("ResetCounter", &Level562CellManager::ResetCounter);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          if (auto* drag = drop.piece.Get<ui::Draggable>()) Run(PauseDrag(Ref<ui::Draggable>(drag)));
          drag::StartFirstChildChain(&drop.piece);
        },
        drag::Counting::Never);
  }

  void IncreaseCounter() {
    const int before = counter++;
    if (before == 0) StartChain(halfTransition.Get());
    if (before == 1) StartChain(fullTransition.Get());
  }
  void ResetCounter() { counter = 0; }

  int counter = 0;
  Ref<Node> halfTransition;
  Ref<Node> fullTransition;

 private:
  static Routine PauseDrag(Ref<ui::Draggable> drag) {
    drag->SetEnabled(false);
    co_await Seconds(1);
    if (drag) drag->SetEnabled(true);
  }
};
TESSAREL_REGISTER(Level562CellManager);

}  // namespace tessarel
