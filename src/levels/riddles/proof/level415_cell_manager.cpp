// A tap on the target opens a panel with the close-up photo; a tap outside closes it and marks what was seen.
#include "engine/ui/image.h"
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

// Unlocks the answers as soon as a close-up panel has been opened. OnStart fetches the panel's
// transitions, of which entry 0 opens it and entry 1 closes it, so it has to run before either
// click handler. IsProofVisible is set on opening and never cleared here, so closing the panel
// does not lock the answers again.
class Level415CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level415CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level415CellManager::ShowYourProofText);
    type.Field("HiddenFrame", &Level415CellManager::HiddenFrame);
    type.Field("SecondPanel", &Level415CellManager::SecondPanel);
    type.Field("photo", &Level415CellManager::photo);
    type.Field("container", &Level415CellManager::container);
    type.Operation("OnTargetClicked", &Level415CellManager::OnTargetClicked);
    type.Operation("OnOutsidePanelClicked", &Level415CellManager::OnOutsidePanelClicked);
    type.Operation("OnOptionButtonClick", &Level415CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked() {
    SecondPanelTransitions.Start(0);
    IsProofVisible = true;
    // Both the container and its image component may be missing, and the photo may be empty; in
    // those cases the panel still opens and the proof still counts, but the picture is left as it
    // is.
    auto* shown = container ? container->Get<ui::Image>() : nullptr;
    if (shown && !photo.Empty()) shown->SetPicture(photo);
  }
  void OnOutsidePanelClicked() {
    SecondPanelTransitions.Start(1);
    // Nothing in this class hides the frame again, so it stays on after the first close, and later
    // closes repeat the same call.
    if (HiddenFrame) HiddenFrame->SetActive(true);
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofVisible, index, {{0}, 1}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText, HiddenFrame, SecondPanel;
  ui::PictureSource photo;
  Ref<Node> container;
  bool IsProofVisible = false;
  bool IsFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    SecondPanelTransitions.Fetch(SecondPanel.Get());
  }

 private:
  proof::TransitionList SecondPanelTransitions;
};
TESSAREL_REGISTER(Level415CellManager);

}  // namespace tessarel
