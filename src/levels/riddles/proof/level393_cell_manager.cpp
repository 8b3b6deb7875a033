// A tap on one lady shows the proof; on the right answer every lady steps out and the level's own transitions play.
#include <vector>

#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Holds the answers back behind a single tap. OnTargetClicked starts the proof and sets
// IsProofVisible, which OnOptionButtonClick passes to proof::Judge with the wrong answers 0 and 2,
// the right answer 1 and a callback for the win. IsFinalized goes in by address, so what one call
// writes there is seen by the next.
class Level393CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level393CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("TargetLady", &Level393CellManager::TargetLady);
    type.Field("AllLadies", &Level393CellManager::AllLadies);
    type.Field("ShowYourProofText", &Level393CellManager::ShowYourProofText);
    type.Operation("OnTargetClicked", &Level393CellManager::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &Level393CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked() {
    // Later taps stop here, so the proof's transition is not started again.
    if (IsProofVisible) return;
    proof::StartOne(TargetLady.Get());
    IsProofVisible = true;
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(
        *this, ShowYourProofText.Get(), IsProofVisible, index, {{0, 2}, 1},
        [this] {
          // Empty references are skipped; the ladies are activated first, so they are already
          // active when the level's transitions start.
          for (auto& lady : AllLadies)
            if (auto* node = lady.Get()) node->SetActive(true);
          proof::StartEach(node());
        },
        &IsFinalized);
  }

  Ref<Node> TargetLady;
  std::vector<Ref<Node>> AllLadies;
  Ref<Node> ShowYourProofText;
  bool IsProofVisible = false;
  bool IsFinalized = false;
};
TESSAREL_REGISTER(Level393CellManager);

}  // namespace tessarel
