// Two covers to enlarge, each over a clue: past 1.2 times its size a cover shows its mask and reveal. Reset1 and Reset2
// put a cover back (both covers come back into view) so that its reveal can play again; the clue stays counted.
#include <array>

#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level639CellManager final : public proof::ClueCellManager {
 public:
  Level639CellManager() : ClueCellManager(2, 0) {}
  static void Describe(Type<Level639CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("mask1", &Level639CellManager::mask1);
    type.Field("mask2", &Level639CellManager::mask2);
    type.Field("shield1", &Level639CellManager::shield1);
    type.Field("shield2", &Level639CellManager::shield2);
    type.Field("showYourClue", &ClueCellManager::showYourClue);
    type.Field("shield1Transition", &Level639CellManager::shield1Transition);
    type.Field("shield2Transition", &Level639CellManager::shield2Transition);
    type.Operation("Reset1", &Level639CellManager::Reset1);
    type.Operation("Reset2", &Level639CellManager::Reset2);
    type.Operation("CheckWin", &Level639CellManager::CheckWin);
  }

  void Reset1() { Reset(0); }
  void Reset2() { Reset(1); }
  void CheckWin(int index) {
    if (!AllCluesFound()) {
      StartChain(showYourClue.Get());
    } else if (index == 0) {
      ReportLevelWon(*this);
    } else {
      ReportLevelFailed(*this);
    }
  }

  Ref<Node> mask1, mask2, shield1, shield2, shield1Transition, shield2Transition;

 protected:
  void OnUpdate() override {
    Watch(0, shield1.Get(), mask1.Get(), shield1Transition.Get());
    Watch(1, shield2.Get(), mask2.Get(), shield2Transition.Get());
  }

 private:
  void Watch(int which, Node* shield, Node* mask, Node* reveal) {
    auto& solved = solved_[static_cast<std::size_t>(which)];
    if (solved || !shield || shield->localScale().x <= 1.2f) return;
    solved = true;
    Mark(which);
    if (mask) mask->SetActive(true);
    StartChain(reveal);
  }
  void Reset(int which) {
    for (auto* cover : {shield1.Get(), shield2.Get()})
      if (cover) cover->SetActive(true);
    if (auto* cover = (which == 0 ? shield1 : shield2).Get()) cover->SetLocalScale(glm::vec3(1));
    solved_[static_cast<std::size_t>(which)] = false;
  }

  std::array<bool, 2> solved_{};
};
TESSAREL_REGISTER(Level639CellManager);

}  // namespace tessarel
