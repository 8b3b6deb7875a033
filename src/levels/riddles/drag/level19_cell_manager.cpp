// The baby and the parrot. Each drop takes the body and collider off the piece and the target (both stay draggable);
// the full count, by drops or NextStep, plays the close: the crying stops and the parrot falls silent, the final
// transitions play, the happy sound starts 0.5 s later, and the level is won. Taps on the window count only from
// the level's first second on (its tap is switched off in the template until then).
#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/tap_gesture.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level19CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level19CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTranstionStartTime", &Level19CellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &Level19CellManager::finalTranstionEndTime);
    type.Field("finalTransitions", &Level19CellManager::finalTransitions);
    type.Field("windowFingerTap", &Level19CellManager::windowFingerTap);
    type.Field("parrotSfx", &Level19CellManager::parrotSfx);
    type.Field("babyCryAudioClip", &Level19CellManager::babyCryAudioClip);
    type.Field("babyHappyAudioClip", &Level19CellManager::babyHappyAudioClip);
    type.Operation("OnFingerTap", &Level19CellManager::OnFingerTap);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      Unhook(drop.piece);
      Unhook(drop.target);
    });
    if (IsCountFull()) RunTimed(FinalTransition());
  }

  void NextStep() override {
    CountStep();
    if (IsCountFull()) RunTimed(FinalTransition());
  }

  void OnFingerTap() { Extensions::Info(*this, "Finger tapped."); }

  float finalTranstionStartTime = 3;
  float finalTranstionEndTime = 3;
  Ref<Node> finalTransitions;
  Ref<ui::TapGesture> windowFingerTap;
  Ref<AudioSourceComponent> parrotSfx;
  Ref<Node> babyCryAudioClip;
  Ref<Node> babyHappyAudioClip;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    Run(WakeTheWindow());
  }

 private:
  // The drag stays: only what makes it touch goes.
  static void Unhook(Node& node) {
    for (auto* body : node.GetAll<Rigidbody2D>()) body->Destroy();
    for (auto* collider : node.GetAll<Collider2D>()) {
      collider->SetEnabled(false);
      collider->Destroy();
    }
  }

  static void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
  }

  Routine WakeTheWindow() {
    co_await Seconds(1);
    if (windowFingerTap) windowFingerTap->SetEnabled(true);
  }

  Routine FinalTransition() {
    SetShown(babyCryAudioClip, false);
    if (parrotSfx) parrotSfx->SetVolume(0);
    co_await Seconds(finalTranstionStartTime);
    StartChain(finalTransitions.Get());
    co_await Seconds(0.5f);
    SetShown(babyHappyAudioClip, true);
    co_await Seconds(finalTranstionEndTime);
    ReportLevelWon(*this);
    SetShown(babyHappyAudioClip, false);
  }
};
TESSAREL_REGISTER(Level19CellManager);

}  // namespace tessarel
