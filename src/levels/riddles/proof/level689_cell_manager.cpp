// One clue: the piece put back on its target stays there and plays the head's reveal, and that counts the clue.
// Answer 0 is right.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level689CellManager final : public proof::ClueCellManager {
 public:
  Level689CellManager() : ClueCellManager(1, 0) {}
  static void Describe(Type<Level689CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    type.Field("headTransition", &Level689CellManager::headTransition);
    type.Operation("CheckAnswer", &ClueCellManager::CheckAnswer);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    const auto contact = proof::CountedContact(*this, objects);
    if (!contact) return;
    MakeInert(contact->piece);
    StartChain(headTransition.Get());
    Mark(0);
  }

  Ref<Node> headTransition;
};
TESSAREL_REGISTER(Level689CellManager);

}  // namespace tessarel
