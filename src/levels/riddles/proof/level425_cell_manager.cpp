// One tap in the scene shows the proof (and shows it again on every tap); answer 2 is right.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level425CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level425CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level425CellManager::ShowYourProofText);
    type.Operation("OnTargetClicked", &Level425CellManager::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &Level425CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked() {
    IsProofFound = true;
    proof::StartOne(&node());
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofFound, index, {{0, 1}, 2}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText;
  bool IsProofFound = false;
  bool IsFinalized = false;
};
TESSAREL_REGISTER(Level425CellManager);

}  // namespace tessarel
