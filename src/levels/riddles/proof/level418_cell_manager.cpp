// Two close-up panels, the second of which opens only after the first has been seen; both are needed. Answer 0 is
// right.
#include <array>
#include <vector>

#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

// Runs two panels in a fixed sequence and unlocks the answers once both have been opened. The
// panel index ties everything together: it selects the node in Panels, its transition list and its
// flag in IsProofVisible. OnStart clears the flags and fetches the lists before any click uses
// them.
class Level418CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level418CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level418CellManager::ShowYourProofText);
    type.Field("Panels", &Level418CellManager::Panels);
    type.Operation("OnTargetClicked", &Level418CellManager::OnTargetClicked);
    type.Operation("OnOutsidePanelClicked", &Level418CellManager::OnOutsidePanelClicked);
    type.Operation("OnOptionButtonClick", &Level418CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked(int targetIndex) {
    // Index 0 always passes, 1 passes once flag 0 is set, and anything else, such as -1 or 2, is
    // turned away, which keeps the two array accesses below in range.
    if (targetIndex != 0 && !(targetIndex == 1 && IsProofVisible[0])) return;
    PanelTransitions[static_cast<std::size_t>(targetIndex)].Start(0);
    IsProofVisible[static_cast<std::size_t>(targetIndex)] = true;
  }
  void OnOutsidePanelClicked(int targetIndex) {
    // Closing leaves the flags alone, so a panel that was seen stays seen.
    if (targetIndex == 0 || targetIndex == 1) PanelTransitions[static_cast<std::size_t>(targetIndex)].Start(1);
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible[0] && IsProofVisible[1], index, {{1}, 0}, {},
                 &IsFinalized);
  }

  Ref<Node> ShowYourProofText;
  std::vector<Ref<Node>> Panels;
  std::array<bool, 2> IsProofVisible{};
  bool IsFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    IsProofVisible = {};
    // Panels may hold fewer than two nodes; a missing one is fetched as null instead of being read
    // past the end of the vector.
    for (std::size_t panel = 0; panel < PanelTransitions.size(); ++panel)
      PanelTransitions[panel].Fetch(panel < Panels.size() ? Panels[panel].Get() : nullptr);
  }

 private:
  std::array<proof::TransitionList, 2> PanelTransitions;
};
TESSAREL_REGISTER(Level418CellManager);

}  // namespace tessarel
