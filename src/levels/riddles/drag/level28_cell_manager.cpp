// Each drop stills its piece and plays its own transitions; drops never end the level. The stop button stops the car.
// Short of the full count, the car drives on 3.3 s later and the button comes back; at the full count the men set
// off, the repair sounds a second later, and the level is won 3 s after that.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/button.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level28CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level28CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("CarAnim", &Level28CellManager::CarAnim);
    type.Field("MenAnim", &Level28CellManager::MenAnim);
    type.Field("carRepair", &Level28CellManager::carRepair);
    type.Field("carStop", &Level28CellManager::carStop);
    type.Field("afterCarRepair", &Level28CellManager::afterCarRepair);
    type.Field("stopButton", &Level28CellManager::stopButton);
    type.Operation("StopCar", &Level28CellManager::StopCar);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
  }

  void StopCar() {
    SetButtonLive(false);
    Trigger(CarAnim, "stop");
    if (afterCarRepair) afterCarRepair->SetActive(false);
    drag::PlayIfSet(carStop);
    if (!IsCountFull()) {
      Run(DriveOn());
      return;
    }
    Trigger(MenAnim, "move");
    RunTimed(FinalTransition());
  }

  Ref<AnimatorComponent> CarAnim, MenAnim;
  Ref<AudioSourceComponent> carRepair, carStop;
  Ref<Node> afterCarRepair;
  Ref<ui::Button> stopButton;

 private:
  static void Trigger(const Ref<AnimatorComponent>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
  }
  void SetButtonLive(bool live) {
    if (stopButton) stopButton->SetInteractable(live);
  }

  Routine DriveOn() {
    co_await Seconds(1);
    if (afterCarRepair) afterCarRepair->SetActive(true);
    co_await Seconds(2.3f);
    Trigger(CarAnim, "move");
    SetButtonLive(true);
  }

  Routine FinalTransition() {
    co_await Seconds(1);
    drag::PlayIfSet(carRepair);
    co_await Seconds(3);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level28CellManager);

}  // namespace tessarel
