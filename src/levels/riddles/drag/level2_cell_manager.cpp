// Any drop counts and leaves the piece as it is; the first one plays the flower sound and the level's closing
// transitions, whose last step ends the level.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level2CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level2CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("flowerSfx", &Level2CellManager::flowerSfx);
    type.Field("finalTransitions", &Level2CellManager::finalTransitions);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, nullptr);
    if (stepSize() == 1) {
      drag::PlayIfSet(flowerSfx);
      StartChain(finalTransitions.Get());
    }
  }

  Ref<AudioSourceComponent> flowerSfx;
  Ref<Node> finalTransitions;
};
TESSAREL_REGISTER(Level2CellManager);

}  // namespace tessarel
