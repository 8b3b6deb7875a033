// The bucket: empty, it does something only at a target whose name begins with "Co"; full, only at one beginning with
// "Fa". Either plays the first transitions found in the target, which end the level in the end. FullBucket and
// EmptyBucket, bound in the template, keep the bucket's state.
#include <string_view>

#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level779CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level779CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("isFull", &Level779CellManager::isFull);
    type.Operation("FullBucket", &Level779CellManager::FullBucket);
    type.Operation("EmptyBucket", &Level779CellManager::EmptyBucket);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    const auto drop = drag::AsDrop(objects);
    if (IsCountFull() || !drop) return;
    const std::string_view target = drop->target.name();
    if (target.starts_with(isFull ? "Fa" : "Co")) StartFirstChainUnder(&drop->target);
  }

  void FullBucket() { isFull = true; }
  void EmptyBucket() { isFull = false; }

  bool isFull = false;
};
TESSAREL_REGISTER(Level779CellManager);

}  // namespace tessarel
