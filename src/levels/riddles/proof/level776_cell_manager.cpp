// Three clues, reported by the template. A piece laid on a target uncovers what the target hid (the piece stays
// movable); lifting it off again (Level776CollisionExit) hides the clue pictures for good. Answer 1 is right.
#include "levels/riddles/proof/level776_cell_manager.h"

#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace tessarel {

TESSAREL_REGISTER(Level776CellManager);

void Level776CellManager::Describe(Type<Level776CellManager>& type) {
  DescribeClues(type, 3);
  type.Field("clueImages", &Level776CellManager::clueImages);
  type.Operation("DisableClueImages", &Level776CellManager::DisableClueImages);
}

void Level776CellManager::DisableClueImages() {
  for (auto& image : clueImages) {
    auto* node = image.Get();
    if (!node) continue;
    node->SetActive(false);
    if (auto* graphic = node->Get<ui::Graphic>()) {
      auto colour = graphic->color();
      colour.a = 0;
      graphic->SetColor(colour);
    }
  }
}

}  // namespace tessarel
