// The piece is free: the level is won the first frame it lies outside its box.
#include "levels/riddles/drag/area_rules.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

// Polls the shield's local position against a box made from the four limits, and latches `solved`
// so the win is reported once.
class Level631CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level631CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("shield", &Level631CellManager::shield);
    type.Field("upLimit", &Level631CellManager::upLimit);
    type.Field("downLimit", &Level631CellManager::downLimit);
    type.Field("leftLimit", &Level631CellManager::leftLimit);
    type.Field("rightLimit", &Level631CellManager::rightLimit);
  }

  Ref<Node> shield;
  float upLimit = -485, downLimit = -655, leftLimit = -450, rightLimit = -150;
  bool solved = false;

 protected:
  void OnUpdate() override {
    if (solved || !shield) return;
    // Box takes both x bounds first, then y from low to high, unlike the fields' order. With the
    // defaults, (-100, -500) is outside because -100 is past `rightLimit` -150.
    if (!drag::Box{leftLimit, rightLimit, downLimit, upLimit}.Outside(glm::vec2(shield->localPosition()))) return;
    solved = true;
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level631CellManager);

}  // namespace tessarel
