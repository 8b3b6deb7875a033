// No proof to find: the answer is a tap on the one thing that gives itself away; every other button shows the prompt.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level392CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level392CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level392CellManager::ShowYourProofText);
    type.Field("Target", &Level392CellManager::Target);
    type.Operation("OnTargetClick", &Level392CellManager::OnTargetClick);
    type.Operation("OnButtonClick", &Level392CellManager::OnButtonClick);
  }

  void OnTargetClick() {
    StartChain(Target.Get());
    ReportLevelWon(*this);
  }
  void OnButtonClick() { StartChain(ShowYourProofText.Get()); }

  Ref<Node> ShowYourProofText, Target;
};
TESSAREL_REGISTER(Level392CellManager);

}  // namespace tessarel
