// A step only plays the effected object's scene; that scene ends in GameWin.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level723CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level723CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &Level723CellManager::showYourClue);
    type.Field("effectedObject", &Level723CellManager::effectedObject);
    type.Operation("GameWin", &Level723CellManager::GameWin);
  }
  void NextStep() override { StartChain(effectedObject.Get()); }
  void GameWin() { ReportLevelWon(*this); }

  Ref<Node> showYourClue, effectedObject;
};
TESSAREL_REGISTER(Level723CellManager);

}  // namespace tessarel
