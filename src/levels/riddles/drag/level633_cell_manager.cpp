// A drop stills the piece and plays the transitions of `keyTransition`; GameWin, bound in the template, ends the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level633CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level633CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("keyTransition", &Level633CellManager::keyTransition);
    type.Operation("GameWin", &Level633CellManager::GameWin);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          drag::LogNamedDrop(*this, drop);
          MakeInert(drop.piece);
          StartChain(keyTransition.Get());
        },
        drag::Counting::Never);
  }

  void GameWin() { ReportLevelWon(*this); }

  Ref<Node> keyTransition;
};
TESSAREL_REGISTER(Level633CellManager);

}  // namespace tessarel
