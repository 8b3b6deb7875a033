// Question 74: a counter that runs up to the year it is now.
#include "app/game/game_manager.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

/// StartCountDown runs the number shown from `start` to this year (from the game's clock, which a change of the
/// device's date does not move) over one second, showing each value. It reports nothing: the level's own cell manager
/// judges.
class Level74CellManager final : public Component {
 public:
  static void Describe(Type<Level74CellManager>& type) {
    type.Field("start", &Level74CellManager::start);
    type.Field("countText", &Level74CellManager::countText);
    type.Operation("StartCountDown", &Level74CellManager::StartCountDown);
  }

  void StartCountDown() {
    end = GameManager::Now().Civil().year;
    tween::Count(node(), start, end, 1, [this](int value) {
      start = value;
      if (auto* label = countText.Get()) label->SetText(std::to_string(value));
    });
  }

  int start = 0;
  int end = 0;
  Ref<ui::Label> countText;
};
TESSAREL_REGISTER(Level74CellManager);

}  // namespace tessarel
