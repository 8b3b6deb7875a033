// As 563, and a piece handed over also stops its idle animation for good.
#include "engine/motion/scene/animator_component.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/hand_back_level.h"

namespace tessarel {

class Level570CellManager final : public drag::HandBackLevel {
 public:
  static void Describe(Type<Level570CellManager>& type) { type.Base<drag::HandBackLevel>(); }

 protected:
  void Settle(Node& piece) override {
    if (auto* animator = piece.Get<AnimatorComponent>()) animator->Destroy();
  }
};
TESSAREL_REGISTER(Level570CellManager);

}  // namespace tessarel
