// One clue, reported by the template (RobotFound); a piece laid on a target that hides something plays that reveal.
// Answer 1 is right.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level641CellManager final : public proof::ClueCellManager {
 public:
  Level641CellManager() : ClueCellManager(1, 1) {}
  static void Describe(Type<Level641CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    type.Operation("RobotFound", &Level641CellManager::RobotFound);
    type.Operation("CheckAnswer", &ClueCellManager::CheckAnswer);
  }
  void RobotFound() { Mark(0); }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (const auto contact = proof::CountedContact(*this, objects)) proof::StartChildReveal(&contact->target);
  }
};
TESSAREL_REGISTER(Level641CellManager);

}  // namespace tessarel
