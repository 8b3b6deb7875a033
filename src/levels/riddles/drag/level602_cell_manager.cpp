// A drop plays the first transitions found in the target and stills nothing; those transitions end the level.
// ActiveteTicket, bound in the template, shows the one ticket of `ticketList` at the index and hides the others.
#include <cstddef>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level602CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level602CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("ticketList", &Level602CellManager::ticketList);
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
};
TESSAREL_REGISTER(Level602CellManager);

}  // namespace tessarel
