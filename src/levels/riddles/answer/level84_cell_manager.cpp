// Question 84: keep your hands off the screen for eight seconds.
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each frame until it has happened: a finger on the glass sets the timer back to 8 s, and the frame's (scaled) time
/// runs it down; below 0 the transitions of `effectedObjects` play, and their last step calls GameSuccess.
class Level84CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level84CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("effectedObjects", &Level84CellManager::effectedObjects);
    type.Operation("GameSuccess", &Level84CellManager::GameSuccess);
  }

  void GameSuccess() { ReportLevelWon(*this); }

  Ref<Node> effectedObjects;
  float timer = kHandsOffSeconds;
  bool success = false;

 protected:
  void OnUpdate() override {
    if (success) return;
    if (scene().System<InputSystem>().fingers().Count() > 0) timer = kHandsOffSeconds;
    timer -= Clock().deltaTime;
    if (timer < 0) {
      success = true;
      StartChain(effectedObjects.Get());
    }
  }

 private:
  static constexpr float kHandsOffSeconds = 8;
};
TESSAREL_REGISTER(Level84CellManager);

}  // namespace tessarel
