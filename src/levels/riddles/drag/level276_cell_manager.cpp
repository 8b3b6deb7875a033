// The piece chooses a balloon: dropped on one, it is stilled and its text stops catching touches, the balloon is
// marked as the chosen one and its first child plays; the full count wins a moment later. CheckGameWin on a balloon,
// bound in the template, wins for the chosen one and fails for any other (the count stays).
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level276BalloonCheck final : public Component {
 public:
  static void Describe(Type<Level276BalloonCheck>& type) {
    type.Field("selectedOne", &Level276BalloonCheck::selectedOne);
    type.Operation("CheckGameWin", &Level276BalloonCheck::CheckGameWin);
  }

  void CheckGameWin() {
    const auto* level = node().GetInParent<BaseCellManager>();
    if (!level) return;
    if (selectedOne)
      ReportLevelWon(*level);
    else
      ReportLevelFailed(*level);
  }

  bool selectedOne = false;
};
TESSAREL_REGISTER(Level276BalloonCheck);

class Level276CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level276CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitionWaitTime", &Level276CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    const auto drop = drag::AsDrop(objects);
    // Only a balloon can be chosen: a drop on anything else (another piece) changes nothing.
    auto* balloon = drop ? drop->target.Get<Level276BalloonCheck>() : nullptr;
    if (!balloon) return;
    CountDrop(
        objects,
        [balloon](drag::Drop pair) {
          MakeInert(pair.piece);
          if (auto* text = pair.piece.GetInChildren<ui::Label>()) text->SetRaycastTarget(false);
          balloon->selectedOne = true;
          drag::StartFirstChildChain(&pair.target);
        },
        drag::Counting::PairsOnly);
    if (IsCountFull()) WinAfter(finalTransitionWaitTime);
  }

  float finalTransitionWaitTime = 0.3f;
};
TESSAREL_REGISTER(Level276CellManager);

}  // namespace tessarel
