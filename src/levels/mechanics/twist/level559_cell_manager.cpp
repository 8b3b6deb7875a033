// Question 559: a piece dropped on the target plays the transitions of the target's first child; a swipe with several
// fingers (the template's multi-swipe listener) plays the transitions that end the level.
#include "app/levels/base_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level559CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level559CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Operation("MultiSwipeLog", &Level559CellManager::MultiSwipeLog);
  }

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (stepSize() >= questionStepSize || objects.size() != 2 || !objects[1]) return;
    if (Node* first = objects[1]->ChildCount() > 0 ? &objects[1]->Child(0) : nullptr) twist::StartFirst(*first);
  }

  void MultiSwipeLog() { Extensions::Info(*this, "Multi swipe success"); }
};
TESSAREL_REGISTER(Level559CellManager);

}  // namespace tessarel
