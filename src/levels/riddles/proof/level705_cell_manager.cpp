// One clue: the piece laid on its target stays there and plays the onion's reveal; the clue itself counts only when
// the template reports it (Clue1Found). Answer 1 is right.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level705CellManager final : public proof::ClueCellManager {
 public:
  Level705CellManager() : ClueCellManager(1, 1) {}
  static void Describe(Type<Level705CellManager>& type) {
    DescribeClues(type, 1);
    type.Field("onionTransition", &Level705CellManager::onionTransition);
  }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    const auto contact = proof::CountedContact(*this, objects);
    if (!contact) return;
    MakeInert(contact->piece);
    StartChain(onionTransition.Get());
  }

  Ref<Node> onionTransition;
};
TESSAREL_REGISTER(Level705CellManager);

}  // namespace tessarel
