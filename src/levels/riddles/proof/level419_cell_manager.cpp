// The target opens the close-up panel; inside it two circled spots can then be tapped, and the first of them is the
// proof. Closing the panel also plays the background's own transitions. Answer 0 is right.
#include <array>

#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

// Tracks one panel and two spots inside it through three flags: IsProofVisible[0] for the opened
// panel, [1] and [2] for the spots. Flag 0 gates the other two, and flag 1 alone is what
// OnOptionButtonClick passes on to the judge. OnStart clears the flags and fetches the transition
// lists of the panel and the background, which the click handlers then play.
class Level419CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level419CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level419CellManager::ShowYourProofText);
    type.Field("SecondPanel", &Level419CellManager::SecondPanel);
    type.Field("Background", &Level419CellManager::Background);
    type.Field("CircleFadeInTransitions", &Level419CellManager::CircleFadeInTransitions);
    type.Operation("OnTargetClicked", &Level419CellManager::OnTargetClicked);
    type.Operation("OnOutsidePanelClicked", &Level419CellManager::OnOutsidePanelClicked);
    type.Operation("OnOptionButtonClick", &Level419CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked(int targetIndex) {
    if (targetIndex == 0) {
      PanelTransitions.Start(0);
      IsProofVisible[0] = true;
    } else if ((targetIndex == 1 || targetIndex == 2) && IsProofVisible[0]) {
      // Target 0 is the panel itself, so spots 1 and 2 map to circles 0 and 1. A tap on target 2
      // plays circle 1 and sets flag 2, which does not unlock the answers.
      if (auto* circle = Entry(CircleFadeInTransitions, targetIndex - 1, *this, "CircleFadeInTransitions"))
        if (auto* transition = circle->Get()) transition->Start();
      // Set even if the circle or its transition is missing, so an absent effect does not keep the
      // proof from counting.
      IsProofVisible[static_cast<std::size_t>(targetIndex)] = true;
    }
  }
  void OnOutsidePanelClicked() {
    PanelTransitions.Start(1);
    // Each close starts every background entry; with an empty list the loop does nothing.
    for (int entry = 0; entry < static_cast<int>(BackgroundTransitions.size()); ++entry)
      BackgroundTransitions.Start(entry);
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[1], index, {{1}, 0}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText, SecondPanel, Background;
  std::vector<Ref<Transition>> CircleFadeInTransitions;
  std::array<bool, 3> IsProofVisible{};
  bool IsFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    IsProofVisible = {};
    PanelTransitions.Fetch(SecondPanel.Get());
    BackgroundTransitions.Fetch(Background.Get());
  }

 private:
  proof::TransitionList PanelTransitions, BackgroundTransitions;
};
TESSAREL_REGISTER(Level419CellManager);

}  // namespace tessarel
