// Two free pieces, each with a place of its own: within reach of it (a squared distance under `offset`) a piece's
// transitions play, once. When both are placed, the step counts a second later, in either order.
#include <limits>

#include <fmt/format.h>
#include <glm/gtx/norm.hpp>

#include "core/logging/extensions.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level358CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level358CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("tableBig", &Level358CellManager::tableBig);
    type.Field("tableSmall", &Level358CellManager::tableSmall);
    type.Field("tableBigTarget", &Level358CellManager::tableBigTarget);
    type.Field("tableSmallTarget", &Level358CellManager::tableSmallTarget);
    type.Field("tableBigTransition", &Level358CellManager::tableBigTransition);
    type.Field("tableSmallTransition", &Level358CellManager::tableSmallTransition);
    type.Field("offset", &Level358CellManager::offset);
  }

  Ref<Node> tableBig, tableSmall, tableBigTarget, tableSmallTarget, tableBigTransition, tableSmallTransition;
  bool tableBigDone = false, tableSmallDone = false, solved = false;
  float offset = 10000;

 protected:
  void OnUpdate() override {
    const float d1 = SquaredDistance(tableBig.Get(), tableBigTarget.Get());
    if (d1 < offset && !tableBigDone) {
      Extensions::Info(*this, fmt::format("big offset: {}", d1));
      tableBigDone = true;
      StartChain(tableBigTransition.Get());
    }
    if (SquaredDistance(tableSmall.Get(), tableSmallTarget.Get()) < offset && !tableSmallDone) {
      tableSmallDone = true;
      StartChain(tableSmallTransition.Get());
    }
    if (tableBigDone && tableSmallDone && !solved) {
      solved = true;
      RunForLevel(*this, CountAfterASecond());
    }
  }

 private:
  Routine CountAfterASecond() {
    co_await Seconds(1);
    NextStep();
  }
  static float SquaredDistance(const Node* a, const Node* b) {
    return a && b ? glm::distance2(a->anchoredPosition(), b->anchoredPosition()) : std::numeric_limits<float>::max();
  }
};
TESSAREL_REGISTER(Level358CellManager);

}  // namespace tessarel
