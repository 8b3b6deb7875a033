// Question 783: the year it is now, and a quick pass of the finger over the right shield.
#include <string>

#include "app/game/game_manager.h"
#include "engine/input/pointer.h"
#include "engine/platform/clock.h"
#include "engine/scene/binding.h"
#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Shows this year (from the game's clock, which a change of the device's date does not move) at start. The shields
/// and what a pass over them does are the template's.
class Level783CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level783CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("shieldCorrect", &Level783CellManager::shieldCorrect);
    type.Field("shieldFakeLeft", &Level783CellManager::shieldFakeLeft);
    type.Field("shieldFakeRight", &Level783CellManager::shieldFakeRight);
    type.Field("yearText", &Level783CellManager::yearText);
    type.Field("shieldCorrectTransitions", &Level783CellManager::shieldCorrectTransitions);
    type.Field("shieldFakeLeftTransitions", &Level783CellManager::shieldFakeLeftTransitions);
    type.Field("shieldFakeRightTransitions", &Level783CellManager::shieldFakeRightTransitions);
  }

  Ref<Node> shieldCorrect, shieldFakeLeft, shieldFakeRight;
  Ref<ui::Label> yearText;
  Ref<Node> shieldCorrectTransitions, shieldFakeLeftTransitions, shieldFakeRightTransitions;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (auto* label = yearText.Get()) label->SetText(std::to_string(GameManager::Now().Civil().year));
  }
};
TESSAREL_REGISTER(Level783CellManager);

/// Times each pass of a finger over its object in game seconds: a pass shorter than 0.1 s raises onExit as the finger
/// leaves. A slow pass, or a press that stays, raises nothing.
class Level783TouchDetector final : public Component, public PointerEnterHandler, public PointerExitHandler {
 public:
  static void Describe(Type<Level783TouchDetector>& type) { type.Field("onExit", &Level783TouchDetector::onExit); }

  void OnPointerEnter(const PointerEvent&) override { startTime = static_cast<float>(Clock().time); }
  void OnPointerExit(const PointerEvent&) override {
    endTime = static_cast<float>(Clock().time);
    timeOut = endTime - startTime;
    if (timeOut < kQuickPass) onExit.Invoke();
  }

  Bindings onExit;
  float startTime = 0, endTime = 0, timeOut = 0;

 private:
  static constexpr float kQuickPass = 0.1f;
};
TESSAREL_REGISTER(Level783TouchDetector);

}  // namespace tessarel
