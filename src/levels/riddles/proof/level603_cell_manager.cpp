// Two clues, each shown by its own reveal; answer 2 is right once both have been seen.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level603CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level603CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level603CellManager::ShowYourProofText);
    type.Operation("ShowClue", &Level603CellManager::ShowClue);
    type.Operation("OnOptionButtonClick", &Level603CellManager::OnOptionButtonClick);
  }

  void ShowClue(int index) {
    if (index == 0) clue1Bool = true;
    if (index == 1) clue2Bool = true;
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), clue1Bool && clue2Bool, index, {{0, 1}, 2});
  }

  Ref<Node> ShowYourProofText;
  bool clue1Bool = false;
  bool clue2Bool = false;
};
TESSAREL_REGISTER(Level603CellManager);

}  // namespace tessarel
