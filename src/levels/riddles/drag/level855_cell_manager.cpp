// No drop handling: the template's listeners and transitions call NextStep, which ends the level at the full count.
// The first frame two steps are done the button's transitions start. Level855TargetScript, on a target, plays
// `houseTwo` or `houseThree` when a contact begins with the collider named "House2" or "House3".
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level855CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level855CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("buttonActiveTransition", &Level855CellManager::buttonActiveTransition);
  }

  Ref<Node> buttonActiveTransition;
  bool allHousesLocated = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 2, allHousesLocated, [this] { StartChain(buttonActiveTransition.Get()); });
  }
};
TESSAREL_REGISTER(Level855CellManager);

class Level855TargetScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level855TargetScript>& type) {
    type.Field("houseTwo", &Level855TargetScript::houseTwo);
    type.Field("houseThree", &Level855TargetScript::houseThree);
  }

  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.node().name() == "House2") StartChain(houseTwo.Get());
    if (other.node().name() == "House3") StartChain(houseThree.Get());
  }

  Ref<Node> houseTwo;
  Ref<Node> houseThree;
};
TESSAREL_REGISTER(Level855TargetScript);

}  // namespace tessarel
