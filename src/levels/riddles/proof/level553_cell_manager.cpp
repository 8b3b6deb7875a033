// Only the fourth contact does something: it locks that piece and starts the final scene, whose end closes the level.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level553CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level553CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &Level553CellManager::showYourClue);
    type.Field("finalTransition", &Level553CellManager::finalTransition);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    const auto contact = proof::CountedContact(*this, objects);
    if (!contact || ++counter != 4) return;
    MakeInert(contact->piece);
    StartChain(finalTransition.Get());
  }

  Ref<Node> showYourClue, finalTransition;
  int counter = 0;
};
TESSAREL_REGISTER(Level553CellManager);

}  // namespace tessarel
