// The piece is free: the first frame it lies outside its box, the level's transitions play (and they end it).
#include "levels/riddles/drag/area_rules.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level760CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level760CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("targetObject", &Level760CellManager::targetObject);
    type.Field("transition", &Level760CellManager::transition);
    type.Field("upLimit", &Level760CellManager::upLimit);
    type.Field("downLimit", &Level760CellManager::downLimit);
    type.Field("leftLimit", &Level760CellManager::leftLimit);
    type.Field("rightLimit", &Level760CellManager::rightLimit);
  }

  Ref<Node> targetObject, transition;
  float upLimit = -120, downLimit = -550, leftLimit = -250, rightLimit = 270;
  bool solved = false;

 protected:
  void OnUpdate() override {
    if (solved || !targetObject) return;
    if (!drag::Box{leftLimit, rightLimit, downLimit, upLimit}.Outside(glm::vec2(targetObject->localPosition()))) return;
    solved = true;
    StartChain(transition.Get());
  }
};
TESSAREL_REGISTER(Level760CellManager);

}  // namespace tessarel
