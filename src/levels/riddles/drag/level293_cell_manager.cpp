// A drop that carries its pair counts and stills the piece. NextStep (from the template) plays the key's transitions
// and counts while short; OpenDoor, bound in the template, counts without limit. Whichever fills the count first
// plays `finalTransition` and wins `finalTransitionWaitTime` later.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level293CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level293CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level293CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level293CellManager::finalTransitionWaitTime);
    type.Field("keyTransition", &Level293CellManager::keyTransition);
    type.Operation("OpenDoor", &Level293CellManager::OpenDoor);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects, [](drag::Drop drop) { MakeInert(drop.piece); }, drag::Counting::PairsOnly);
    if (IsCountFull()) Close();
  }

  void NextStep() override {
    StartChain(keyTransition.Get());
    CountStep();
  }

  void OpenDoor() {
    AddStep();
    if (stepSize() == questionStepSize) Close();
  }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
  Ref<Node> keyTransition;

 private:
  void Close() { PlayAndWin(finalTransition.Get(), finalTransitionWaitTime); }
};
TESSAREL_REGISTER(Level293CellManager);

}  // namespace tessarel
