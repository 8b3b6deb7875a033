// Every target hides part of the proof: each must be tapped open before an answer is judged.
#include <algorithm>
#include <vector>

#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level394CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level394CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level394CellManager::ShowYourProofText);
    type.Field("Targets", &Level394CellManager::Targets);
    type.Operation("OnTargetClicked", &Level394CellManager::OnTargetClicked);
    type.Operation("OnOptionButtonClick", &Level394CellManager::OnOptionButtonClick);
  }

  void OnTargetClicked(int index) {
    auto* target = Entry(Targets, index, *this, "Targets");
    if (!target || IsProofVisible[static_cast<std::size_t>(index)].set) return;
    proof::StartOne(target->Get());
    IsProofVisible[static_cast<std::size_t>(index)].set = true;
  }
  void OnOptionButtonClick(int index) {
    const bool all = std::all_of(IsProofVisible.begin(), IsProofVisible.end(), [](Flag seen) { return seen.set; });
    proof::Judge(*this, ShowYourProofText.Get(), all, index, {{1, 2}, 0}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText;
  std::vector<Ref<Node>> Targets;
  std::vector<Flag> IsProofVisible;
  bool IsFinalized = false;

 protected:
  // One flag per target. The texts are laid out by the enable hook, which finds them not yet laid out.
  void OnCreate() override { IsProofVisible.assign(Targets.size(), Flag{}); }
};
TESSAREL_REGISTER(Level394CellManager);

}  // namespace tessarel
