// A drop plays the first transitions found in the target and stills nothing; those transitions end the level.
// ActiveteTicket shows the one ticket of `ticketList` at the index and hides the others: the ticket of the weather the
// `picker` rests on, from the start and on each new choice.
#include <cstddef>
#include <vector>

#include "app/widgets/magnetic_swipe_drop_down.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level602CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level602CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("ticketList", &Level602CellManager::ticketList);
    type.Field("picker", &Level602CellManager::picker);
    type.Operation("ActiveteTicket", &Level602CellManager::ActiveteTicket);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects, [](drag::Drop drop) { StartFirstChainUnder(&drop.target); }, drag::Counting::Never);
  }

  void ActiveteTicket(int index) {
    for (std::size_t i = 0; i < ticketList.size(); ++i) {
      if (auto* ticket = ticketList[i].Get()) ticket->SetActive(static_cast<int>(i) == index);
    }
  }

  std::vector<Ref<Node>> ticketList;
  Ref<MagneticSwipeDropDownController> picker;

 protected:
  void OnStart() override {
    drag::DropLevel::OnStart();
    if (!picker) return;
    picker->OnSelectionChange.Add(this, &Level602CellManager::ActiveteTicket);
    ActiveteTicket(picker->CurrentSelectionIndex);
  }
};
TESSAREL_REGISTER(Level602CellManager);

}  // namespace tessarel
