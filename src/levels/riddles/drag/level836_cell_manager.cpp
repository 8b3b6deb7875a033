// Each counted drop plays the piece's own transitions, then the level's `final` transition, then the win. The count
// never moves here: every drop closes the level.
#include "engine/motion/scene/transition.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level836CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level836CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("final", &Level836CellManager::final);
  }

  void NextStepWithInteraction(Nodes objects) override {
    const bool counted = CountDrop(
        objects,
        [this](drag::Drop drop) {
          drag::LogDrop(*this, drop);
          MakeInert(drop.piece);
          StartChain(&drop.piece);
        },
        drag::Counting::Never);
    // Owned by the level object: it ends with the level.
    if (counted) Run(Close());
  }

  Ref<Transition> final;

 private:
  Routine Close() {
    co_await Seconds(1);
    if (auto* transition = final.Get()) transition->Start();
    co_await Seconds(1);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level836CellManager);

}  // namespace tessarel
