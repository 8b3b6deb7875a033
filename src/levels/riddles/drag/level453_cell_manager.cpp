// A drop plays its sound and the first transitions found on the piece; nothing is stilled and the count stays put.
// The piece's transitions end the level (their last step calls NextStep); should the count ever be full at a drop,
// the closing routine plays instead.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level453CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level453CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTranstionStartTime", &Level453CellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &Level453CellManager::finalTranstionEndTime);
    type.Field("effectedObject", &Level453CellManager::effectedObject);
    type.Field("dropSfxSource", &Level453CellManager::dropSfxSource);
  }

  void NextStepWithInteraction(Nodes objects) override {
    // Only a drop while the count is short sounds and plays; one after the template's NextStep filled it does not.
    if (auto drop = drag::AsDrop(objects); drop && !IsCountFull()) {
      drag::PlayIfSet(dropSfxSource);
      StartFirstChainUnder(&drop->piece);
    }
    if (stepSize() == questionStepSize) RunTimed(FinalTransition());
  }

  float finalTranstionStartTime = 3;
  float finalTranstionEndTime = 3;
  Ref<Node> effectedObject;
  Ref<AudioSourceComponent> dropSfxSource;

 private:
  Routine FinalTransition() {
    co_await Seconds(finalTranstionStartTime);
    StartChain(effectedObject.Get());
    co_await Seconds(finalTranstionEndTime);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level453CellManager);

}  // namespace tessarel
