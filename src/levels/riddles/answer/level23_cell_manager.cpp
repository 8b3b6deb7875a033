// Question 23: the steps are counted, then the lamp comes down and the grumpy one goes down with it.
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Counts steps up to `questionStepSize`; each step that finds the count full plays the scene on real time (whatever
/// the game's time scale): the drop sound, the lamp falling to a third of the standing figure's height and going, the
/// figure tipping over onto the lying one's place, the lying one taking its place; then the level is won.
class Level23CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level23CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("angryKidUp", &Level23CellManager::angryKidUp);
    type.Field("angryKidDown", &Level23CellManager::angryKidDown);
    type.Field("lamp", &Level23CellManager::lamp);
    type.Field("dropStrretlamp", &Level23CellManager::dropStrretlamp);
    type.Operation("Woof", &Level23CellManager::Woof);
  }

  void NextStep() override {
    if (stepSize() < questionStepSize) SetStepSize(stepSize() + 1);
    if (stepSize() == questionStepSize) RunForLevel(*this, Fall());
  }

  void Woof() {}

  Ref<Node> angryKidUp;
  Ref<Node> angryKidDown;
  Ref<Node> lamp;
  Ref<AudioSourceComponent> dropStrretlamp;

 private:
  Routine Fall() {
    Node* up = angryKidUp.Get();
    Node* down = angryKidDown.Get();
    Node* falling = lamp.Get();
    if (!up || !down || !falling) co_return;
    if (auto* sound = dropStrretlamp.Get()) sound->Play();
    tween::MoveLocalY(*falling, up->localPosition().y / 3, 0.5f)->SetTimeMode(motion::TimeMode::Unscaled);
    co_await RealSeconds(0.5);
    falling->SetActive(false);
    tween::Rotate(*up, {0, 0, -90}, 0.7f)->SetTimeMode(motion::TimeMode::Unscaled);
    tween::Move(*up, down->WorldPosition(), 0.7f)->SetTimeMode(motion::TimeMode::Unscaled);
    co_await RealSeconds(0.7);
    up->SetActive(false);
    down->SetActive(true);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level23CellManager);

}  // namespace tessarel
