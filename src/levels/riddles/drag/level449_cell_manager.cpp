// A sum laid out from left to right: either two, then the plus sign, the other two and the equals sign last. The first
// frame it reads so, the closing transitions start once; those end the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level449CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level449CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("firstTwo", &Level449CellManager::firstTwo);
    type.Field("plus", &Level449CellManager::plus);
    type.Field("secondTwo", &Level449CellManager::secondTwo);
    type.Field("equal", &Level449CellManager::equal);
    type.Field("finalTransitions", &Level449CellManager::finalTransitions);
  }

  Ref<Node> firstTwo, plus, secondTwo, equal;
  Ref<Node> finalTransitions;
  bool correctOrder = false;
  bool firstOption = false;
  bool secondOption = false;

 protected:
  void OnUpdate() override {
    if (correctOrder) return;
    firstOption = ReadsLeftToRight(firstTwo, secondTwo);
    secondOption = ReadsLeftToRight(secondTwo, firstTwo);
    if (!firstOption && !secondOption) return;
    correctOrder = true;
    StartChain(finalTransitions.Get());
  }

 private:
  // left, plus, right, equals: strictly in that order along x.
  bool ReadsLeftToRight(const Ref<Node>& left, const Ref<Node>& right) const {
    using drag::WorldX;
    return WorldX(equal) > WorldX(right) && WorldX(right) > WorldX(plus) && WorldX(plus) > WorldX(left);
  }
};
TESSAREL_REGISTER(Level449CellManager);

}  // namespace tessarel
