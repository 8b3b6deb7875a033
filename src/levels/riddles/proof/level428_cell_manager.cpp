// The close-up panel opens with its highlight on the target and both close on a tap outside; answer 1 is right once it
// has been opened.
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level428CellManager final : public proof::PanelLevel {
 public:
  static void Describe(Type<Level428CellManager>& type) { DescribePanel(type); }
  Level428CellManager() : PanelLevel({0, 2}, {1, 3}) {}

  void OnOptionButtonClick(int index) override {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofFound, index, {{0}, 1}, {}, &IsFinalized);
  }
};
TESSAREL_REGISTER(Level428CellManager);

}  // namespace tessarel
