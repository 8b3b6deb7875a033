// Several objects can be dragged aside, each playing its own entry of the level's transitions; only the first one
// hides the proof, which a tap then shows (entry 3, again on every tap). Answer 1 is right.
#include <vector>

#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level421CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level421CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level421CellManager::ShowYourProofText);
    type.Field("Targets", &Level421CellManager::Targets);
    type.Operation("OnProofClicked", &Level421CellManager::OnProofClicked);
    type.Operation("OnOptionButtonClick", &Level421CellManager::OnOptionButtonClick);
  }

  void OnProofClicked() {
    if (IsTargetMoved.empty() || !IsTargetMoved[0].moved) return;
    IsProofFound = true;
    Transitions.Start(3);
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofFound, index, {{0}, 1}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText;
  std::vector<Ref<Node>> Targets;
  bool IsProofFound = false;
  bool IsFinalized = false;

 protected:
  void OnCreate() override {
    Transitions.Fetch(&node());
    IsTargetMoved.assign(Targets.size(), {});
    for (std::size_t i = 0; i < Targets.size(); ++i) IsTargetMoved[i].Remember(Targets[i].Get());
  }
  void OnUpdate() override {
    for (std::size_t i = 0; i < IsTargetMoved.size(); ++i)
      if (IsTargetMoved[i].Update(Targets[i].Get(), 60)) Transitions.Start(static_cast<int>(i));
  }

 private:
  proof::TransitionList Transitions;
  std::vector<proof::DragAway> IsTargetMoved;
};
TESSAREL_REGISTER(Level421CellManager);

}  // namespace tessarel
