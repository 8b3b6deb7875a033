// Question 765: a hand turned with two fingers; once it stands between 100 and 180 degrees the final transitions play
// (they end the level), once.
#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level765CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level765CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("handTransform", &Level765CellManager::handTransform);
    type.Field("finalTransition", &Level765CellManager::finalTransition);
  }

  Ref<Node> handTransform;
  Ref<Transition> finalTransition;
  bool solved = false;

  static constexpr float kFrom = 100;
  static constexpr float kTo = 180;

 protected:
  void OnUpdate() override {
    if (solved || !handTransform) return;
    const float angle = twist::ScreenAngle(*handTransform);
    if (angle <= kFrom || angle >= kTo) return;
    twist::StartSet(finalTransition);
    solved = true;
  }
};
TESSAREL_REGISTER(Level765CellManager);

}  // namespace tessarel
