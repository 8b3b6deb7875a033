// Questions 842, 843 and 844: three rings turned with two fingers. Each frame, ring by ring from the inside out, a ring
// that has come within 15 degrees of upright is found in place, once, and its own transitions play (the template's
// transitions count the level's steps, one a ring).
#pragma once

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel::twist {

class ThreeRingsLevel : public BaseCellManager {
 public:
  static void Describe(Type<ThreeRingsLevel>& type);

  Ref<Node> innerPart;
  Ref<Node> middlePart;
  Ref<Node> outerPart;
  Ref<Transition> innerPartTransition;
  Ref<Transition> middlePartTransition;
  Ref<Transition> outerPartTransition;
  bool innerPartLocated = false;
  bool middlePartLocated = false;
  bool outerPartLocated = false;

  /// A ring is upright when its angle is below this or above 360 less this.
  static constexpr float kUprightWindow = 15;

 protected:
  void OnUpdate() override;
};

}  // namespace tessarel::twist
