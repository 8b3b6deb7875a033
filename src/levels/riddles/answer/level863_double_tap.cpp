// Question 863: the object that answers only the third tap.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Counts the taps on its object (its button's onClick calls Tap); the third starts `transition` once. The level's
/// win comes from that transition's last step.
class Level863DoubleTap final : public Component {
 public:
  static void Describe(Type<Level863DoubleTap>& type) {
    type.Field("transition", &Level863DoubleTap::transition);
    type.Field("tap", &Level863DoubleTap::tap);
    type.Operation("Tap", &Level863DoubleTap::Tap);
  }

  void Tap() {
    ++tap;
    if (tap == 3 && !done) {
      done = true;
      StartChain(transition.Get());
    }
  }

  Ref<Node> transition;
  bool done = false;
  int tap = 0;
};
TESSAREL_REGISTER(Level863DoubleTap);

}  // namespace tessarel
