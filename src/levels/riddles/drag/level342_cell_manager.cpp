// Sorting into two bins. A piece dropped on "Trash" or "Recycling" counts once for every not yet sorted item of that
// bin's list with the piece's name: the item's transitions play and, 0.75 s later, the step is counted (the full count
// wins). A piece on the other bin, or dropped again, does nothing.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/logging/extensions.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level342CellManager final : public drag::DropLevel {
 public:
  struct DragItem {
    std::string name;
    Ref<Node> transition;
    bool done = false;
    static void Describe(Record<DragItem>& record) {
      record.Field("name", &DragItem::name).Field("transition", &DragItem::transition).Field("done", &DragItem::done);
    }
  };

  static void Describe(Type<Level342CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("trashItems", &Level342CellManager::trashItems);
    type.Field("recycleItems", &Level342CellManager::recycleItems);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    Extensions::Debug(*this, fmt::format("step size: {}/{}", stepSize(), questionStepSize));
    if (IsCountFull()) return;
    const auto drop = drag::AsDrop(objects);
    if (!drop) return;
    std::vector<DragItem>* bin = drop->target.name() == "Trash"       ? &trashItems
                                 : drop->target.name() == "Recycling" ? &recycleItems
                                                                      : nullptr;
    if (!bin) return;
    for (auto& item : *bin) {
      if (item.done || item.name != drop->piece.name()) continue;
      item.done = true;
      StartChain(item.transition.Get());
      RunTimed(CountLater());
    }
  }

  std::vector<DragItem> trashItems;
  std::vector<DragItem> recycleItems;

 private:
  Routine CountLater() {
    co_await Seconds(0.75);
    DropLevel::NextStep();
  }
};
TESSAREL_REGISTER(Level342CellManager);

}  // namespace tessarel
