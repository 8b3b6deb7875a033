// Two clues from pieces laid on their targets (both reveals play, the target's first); once both are in, the three
// fish buttons appear and the right one is answer 1.
#include "levels/riddles/proof/proof_family.h"

#include "engine/scene/node.h"

namespace tessarel {

class Level774CellManager final : public proof::ContactClueCellManager {
 public:
  Level774CellManager() : ContactClueCellManager(2, 1, {.revealTarget = true, .revealPiece = true}) {}
  static void Describe(Type<Level774CellManager>& type) {
    DescribeClues(type, 2);
    type.Field("fish1", &Level774CellManager::fish1);
    type.Field("fish2", &Level774CellManager::fish2);
    type.Field("fish3", &Level774CellManager::fish3);
    type.Field("fish1Button", &Level774CellManager::fish1Button);
    type.Field("fish2Button", &Level774CellManager::fish2Button);
    type.Field("fish3Button", &Level774CellManager::fish3Button);
  }

  Ref<Node> fish1, fish2, fish3;
  Ref<Node> fish1Button, fish2Button, fish3Button;

 protected:
  void OnUpdate() override {
    if (!AllCluesFound()) return;
    for (auto* button : {fish1Button.Get(), fish2Button.Get(), fish3Button.Get()})
      if (button) button->SetActive(true);
  }
};
TESSAREL_REGISTER(Level774CellManager);

}  // namespace tessarel
