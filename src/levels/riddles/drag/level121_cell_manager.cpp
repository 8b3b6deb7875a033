// NextThing, bound in the template, judges three cats: each must stand strictly between `leftX` and `leftY` along x
// (both are x bounds, whatever the second one's name). All inside start the transition that ends the level; any
// outside is a failure, and the cats stay where they are.
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level121CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level121CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("catFirst", &Level121CellManager::catFirst);
    type.Field("catSecond", &Level121CellManager::catSecond);
    type.Field("catThird", &Level121CellManager::catThird);
    type.Field("transition", &Level121CellManager::transition);
    type.Field("leftX", &Level121CellManager::leftX);
    type.Field("leftY", &Level121CellManager::leftY);
    type.Operation("NextThing", &Level121CellManager::NextThing);
  }

  void NextThing() {
    if (Inside(catFirst) && Inside(catSecond) && Inside(catThird))
      StartChain(transition.Get());
    else
      Failure();
  }

  Ref<Node> catFirst, catSecond, catThird;
  Ref<Node> transition;
  float leftX = -250;
  float leftY = 50;

 private:
  bool Inside(const Ref<Node>& cat) const {
    return cat && cat->anchoredPosition().x > leftX && cat->anchoredPosition().x < leftY;
  }
};
TESSAREL_REGISTER(Level121CellManager);

}  // namespace tessarel
