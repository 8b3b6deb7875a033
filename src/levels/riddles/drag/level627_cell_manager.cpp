// Each time the table is let go, it is judged by where it lies: out of its band, the level's transitions play (and
// they end it).
#include "levels/riddles/drag/area_rules.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level627CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level627CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("table", &Level627CellManager::table);
    type.Field("transition", &Level627CellManager::transition);
    type.Operation("CheckTable", &Level627CellManager::CheckTable);
  }

  void CheckTable() {
    if (table && drag::Box{-900, 900, -500, -150}.Outside(table->anchoredPosition())) StartChain(transition.Get());
  }

  Ref<Node> table, transition;
};
TESSAREL_REGISTER(Level627CellManager);

}  // namespace tessarel
