// Each drop stills its target and plays `finalTransition`; the level is won `finalTransitionWaitTime` after the count
// is full. Apart from the drops, the first frame `shield` is scaled past 1.2 (a pinch) `moonTransition` plays.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level622CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level622CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("moonTransition", &Level622CellManager::moonTransition);
    type.Field("finalTransition", &Level622CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level622CellManager::finalTransitionWaitTime);
    type.Field("shield", &Level622CellManager::shield);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      MakeInert(drop.target);
      StartChain(finalTransition.Get());
    });
    if (IsCountFull()) WinAfter(finalTransitionWaitTime);
  }

  Ref<Node> moonTransition;
  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 0;
  Ref<Node> shield;
  bool solvedBool = false;

 protected:
  void OnUpdate() override {
    const Node* pinched = shield.Get();
    if (solvedBool || !pinched || pinched->localScale().x <= 1.2f) return;
    solvedBool = true;
    StartChain(moonTransition.Get());
  }
};
TESSAREL_REGISTER(Level622CellManager);

}  // namespace tessarel
