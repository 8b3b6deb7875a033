// An egg let go above the line falls and cracks; let go below it, it is only set down. Each egg's own transitions
// say what that does to the level.
#include <vector>

#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level664CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level664CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("thresholdY", &Level664CellManager::thresholdY);
    type.Field("eggTransforms", &Level664CellManager::eggTransforms);
    type.Field("dropEggTransitions", &Level664CellManager::dropEggTransitions);
    type.Field("dropAndCrackEggTransitions", &Level664CellManager::dropAndCrackEggTransitions);
    type.Operation("OnDragEnd", &Level664CellManager::OnDragEnd);
  }

  void OnDragEnd(int index) {
    auto* egg = Entry(eggTransforms, index, *this, "eggTransforms");
    if (!egg || !egg->Get()) return;
    auto& transitions = egg->Get()->anchoredPosition().y > thresholdY ? dropAndCrackEggTransitions : dropEggTransitions;
    if (auto* chain = Entry(transitions, index, *this, "eggTransitions")) StartChain(chain->Get());
  }

  float thresholdY = 0;
  std::vector<Ref<Node>> eggTransforms, dropEggTransitions, dropAndCrackEggTransitions;
};
TESSAREL_REGISTER(Level664CellManager);

}  // namespace tessarel
