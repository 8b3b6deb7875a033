// Dragging the drone down brings it nearer: its size grows from its own to `finalSize` as it comes from its start
// height to `finalPos`, and goes on growing beyond. Below `minY` the level's final transitions play (and they end it).
#include <glm/vec2.hpp>

#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level745CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level745CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransitions", &Level745CellManager::finalTransitions);
    type.Field("drone", &Level745CellManager::drone);
    type.Field("finalPos", &Level745CellManager::finalPos);
    type.Field("finalSize", &Level745CellManager::finalSize);
    type.Field("minY", &Level745CellManager::minY);
    type.Operation("OnDragStart", &Level745CellManager::OnDragStart);
    type.Operation("OnDragEnd", &Level745CellManager::OnDragEnd);
  }

  void OnDragStart() { isDragging = true; }
  void OnDragEnd() { isDragging = false; }

  Ref<Node> finalTransitions, drone;
  glm::vec2 finalPos{0}, finalSize{0};
  float minY = 0;
  glm::vec2 defaultPos{0}, defaultSize{0};
  bool isDragging = false;
  float range = 0;
  glm::vec2 onePercentSize{0};

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (!drone) return;
    defaultPos = drone->anchoredPosition();
    defaultSize = drone->Size();
    range = defaultPos.y - finalPos.y;
    onePercentSize = (finalSize - defaultSize) / 100.0f;
  }
  void OnUpdate() override {
    if (!isDragging || !drone) return;
    const float y = drone->anchoredPosition().y;
    const float percent = range != 0 ? (defaultPos.y - y) / range * 100 : 0;
    if (percent > 0) drone->SetSize(defaultSize + onePercentSize * percent);
    if (y < minY) {
      isDragging = false;
      StartChain(finalTransitions.Get());
    }
  }
};
TESSAREL_REGISTER(Level745CellManager);

}  // namespace tessarel
