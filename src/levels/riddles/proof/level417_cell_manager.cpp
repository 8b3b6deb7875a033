// The object in front is dragged away to uncover the proof (the level's transition entry 0); that alone lets the
// answers count. A tap on the proof then shows it closer (entry 1). Answer 1 is right.
#include <array>

#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level417CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level417CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level417CellManager::ShowYourProofText);
    type.Field("Target1", &Level417CellManager::Target1);
    type.Operation("OnTargetClicked", &Level417CellManager::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &Level417CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked() {
    if (!IsProofVisible[0] || IsProofVisible[1]) return;
    Transitions.Start(1);
    IsProofVisible[1] = true;
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[0], index, {{0}, 1}, {}, &IsFinalized);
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
    IsProofVisible[0] = true;
  }

 private:
  proof::TransitionList Transitions;
  proof::DragAway Target1StartPosition;
};
TESSAREL_REGISTER(Level417CellManager);

}  // namespace tessarel
