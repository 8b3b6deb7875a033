// Before the template reports the level solved (Solved), a piece that reaches its target is held back for a second
// and shows its first reveal; afterwards it stays on the target and shows its second, whose end closes the level.
#include "levels/riddles/proof/proof_family.h"

#include "engine/scene/node.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {

class Level556CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level556CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourClue", &Level556CellManager::showYourClue);
    type.Field("finalTransition", &Level556CellManager::finalTransition);
    type.Operation("Solved", &Level556CellManager::Solved);
  }
  void Solved() { solved = true; }
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    const auto contact = proof::CountedContact(*this, objects);
    if (!contact || !proof::HasChild(&contact->piece, 1)) return;
    if (solved) {
      MakeInert(contact->piece);
      proof::StartChildReveal(&contact->piece, 1);
    } else {
      RunForLevel(*this, DisableDragFor1Sec(Ref<Node>(&contact->piece)));
      proof::StartChildReveal(&contact->piece, 0);
    }
  }

  Ref<Node> showYourClue, finalTransition;
  bool solved = false;

 private:
  static Routine DisableDragFor1Sec(Ref<Node> piece) {
    if (auto* drag = piece ? piece->Get<ui::Draggable>() : nullptr) drag->SetEnabled(false);
    co_await Seconds(1);
    if (auto* drag = piece ? piece->Get<ui::Draggable>() : nullptr) drag->SetEnabled(true);
  }
};
TESSAREL_REGISTER(Level556CellManager);

}  // namespace tessarel
