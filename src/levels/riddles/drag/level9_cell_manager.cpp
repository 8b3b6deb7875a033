// The family's model: every piece dropped on any target is seated there with the drop sound, and once the count is
// full the level is won a second later.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level9CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level9CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("sfx", &Level9CellManager::sfx);
  }

  void NextStepWithInteraction(Nodes objects) override {
    if (isFinal) return;
    DropLevel::NextStepWithInteraction(objects);
    if (!IsCountFull()) {
      if (auto drop = drag::AsDrop(objects)) {
        drag::LogDrop(*this, *drop);
        drag::Seat(drop->piece, drop->target);
      }
      drag::PlayIfSet(sfx);
      CountStep();
    }
    if (stepSize() == questionStepSize) {
      isFinal = true;
      RunTimed(Close());
    }
  }

  Ref<AudioSourceComponent> sfx;
  bool isFinal = false;

 private:
  // The closing second ignores the time scale: a paused game still ends the level on time.
  Routine Close() {
    co_await RealSeconds(1);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level9CellManager);

}  // namespace tessarel
