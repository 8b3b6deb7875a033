// Question 93: one right move, then the scene plays out before the win.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Any step (the template's right move calls NextStep) wins after `finalTranstionStartTime`. It neither counts nor
/// guards: every step runs its own wait.
class Level93CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level93CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTranstionStartTime", &Level93CellManager::finalTranstionStartTime);
    type.Operation("BeginTransitions", &Level93CellManager::BeginTransitions);
  }

  void NextStep() override { answer::WinAfter(*this, finalTranstionStartTime); }
  void BeginTransitions() {}

  float finalTranstionStartTime = 3;
};
TESSAREL_REGISTER(Level93CellManager);

}  // namespace tessarel
