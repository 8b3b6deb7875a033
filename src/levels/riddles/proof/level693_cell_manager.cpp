// The one clue lies under a cover the player must enlarge: the first time it grows past 1.2 times its size, the
// clue counts and the reveal plays.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level693CellManager final : public proof::ClueCellManager {
 public:
  Level693CellManager() : ClueCellManager(1, 1) {}
  static void Describe(Type<Level693CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    type.Field("moonTransition", &Level693CellManager::moonTransition);
    type.Field("shield", &Level693CellManager::shield);
    type.Operation("CheckAnswer", &ClueCellManager::CheckAnswer);
  }

  Ref<Node> moonTransition;
  Ref<Node> shield;

 protected:
  void OnUpdate() override {
    auto* cover = shield.Get();
    if (ClueFound(0) || !cover || cover->localScale().x <= 1.2f) return;
    Clue1Found();
    StartChain(moonTransition.Get());
  }
};
TESSAREL_REGISTER(Level693CellManager);

}  // namespace tessarel
