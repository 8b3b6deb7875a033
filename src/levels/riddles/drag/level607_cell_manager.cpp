// Each drop sounds and plays the first transitions in the piece, which stays in play; the first frame two drops are
// in, `finalTransition` plays. With the count full the level waits, plays `effectedObject` and is won; the template
// may also end it through the bound Success.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level607CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level607CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTranstionStartTime", &Level607CellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &Level607CellManager::finalTranstionEndTime);
    type.Field("effectedObject", &Level607CellManager::effectedObject);
    type.Field("dropSfxSource", &Level607CellManager::dropSfxSource);
    type.Field("finalTransition", &Level607CellManager::finalTransition);
    type.Operation("Success", &Level607CellManager::Success);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::PlayIfSet(dropSfxSource);
      StartFirstChainUnder(&drop.piece);
    });
    if (IsCountFull()) WaitPlayAndWin(finalTranstionStartTime, effectedObject.Get(), finalTranstionEndTime);
  }

  void Success() { ReportLevelWon(*this); }

  float finalTranstionStartTime = 3;
  float finalTranstionEndTime = 3;
  Ref<Node> effectedObject;
  Ref<AudioSourceComponent> dropSfxSource;
  Ref<Node> finalTransition;
  bool finalTransitionPlayed = false;

 protected:
  void OnUpdate() override {
    drag::CheckCount(*this, 2, finalTransitionPlayed, [this] { StartChain(finalTransition.Get()); });
  }
};
TESSAREL_REGISTER(Level607CellManager);

}  // namespace tessarel
