// The close-up panel opens on the target and closes on a tap outside; answer 2 is right once it has been opened.
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level426CellManager final : public proof::PanelLevel {
 public:
  static void Describe(Type<Level426CellManager>& type) { DescribePanel(type); }
  Level426CellManager() : PanelLevel({0}, {1}) {}

  void OnOptionButtonClick(int index) override {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofFound, index, {{0, 1}, 2}, {}, &IsFinalized);
  }
};
TESSAREL_REGISTER(Level426CellManager);

}  // namespace tessarel
