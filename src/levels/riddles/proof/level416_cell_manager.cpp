// The object in front is dragged away to uncover the proof, which is then tapped for a closer look; both are needed.
// The level's own transitions play the reveal (entries 0 and 1) and the close look (entry 2). Answer 1 is right.
#include <array>

#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level416CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level416CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level416CellManager::ShowYourProofText);
    type.Field("Target1", &Level416CellManager::Target1);
    type.Operation("OnTargetClicked", &Level416CellManager::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &Level416CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked() {
    if (!IsProofVisible[0] || IsProofVisible[1]) return;
    Transitions.Start(2);
    IsProofVisible[1] = true;
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[0] && IsProofVisible[1], index, {{0, 2}, 1}, {},
                 &IsFinalized);
  }

  Ref<Node> ShowYourProofText, Target1;
  std::array<bool, 2> IsProofVisible{};
  bool IsFinalized = false;

 protected:
  void OnCreate() override {
    Transitions.Fetch(&node());
    Target1StartPosition.Remember(Target1.Get());
  }
  void OnUpdate() override {
    if (!Target1StartPosition.Update(Target1.Get(), 240)) return;
    Transitions.Start(0);
    Transitions.Start(1);
    IsProofVisible[0] = true;
  }

 private:
  proof::TransitionList Transitions;
  proof::DragAway Target1StartPosition;
};
TESSAREL_REGISTER(Level416CellManager);

}  // namespace tessarel
