// The ice cream may only go in once `Open` has been called: let go before, it is sent back; after, it is taken when
// it lies strictly inside the box, and left where it is anywhere else. Its transitions say what that does to the level.
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level736CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level736CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("iceCreamReset", &Level736CellManager::iceCreamReset);
    type.Field("iceCreamFinal", &Level736CellManager::iceCreamFinal);
    type.Field("iceCream", &Level736CellManager::iceCream);
    type.Field("minX", &Level736CellManager::minX);
    type.Field("maxX", &Level736CellManager::maxX);
    type.Field("minY", &Level736CellManager::minY);
    type.Field("maxY", &Level736CellManager::maxY);
    type.Operation("Open", &Level736CellManager::Open);
    type.Operation("OnIceCreamDragEnd", &Level736CellManager::OnIceCreamDragEnd);
  }

  void Open() { isOpened = true; }
  void OnIceCreamDragEnd() {
    if (!isOpened) {
      StartChain(iceCreamReset.Get());
      return;
    }
    if (!iceCream) return;
    const auto at = iceCream->localPosition();
    if (minX < at.x && at.x < maxX && minY < at.y && at.y < maxY) StartChain(iceCreamFinal.Get());
  }

  Ref<Node> iceCreamReset, iceCreamFinal, iceCream;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool isOpened = false;
};
TESSAREL_REGISTER(Level736CellManager);

}  // namespace tessarel
