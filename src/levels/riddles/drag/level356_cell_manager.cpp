// Dragging the object down lowers the thermometer's fill; once it reads below half, the level's final transitions
// play (and they end it).
#include <algorithm>

#include "engine/ui/image.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

// StartDrag and EndDrag only flip a flag; while it is set, OnUpdate turns the object's drop below
// the height stored by OnStart into a fill. Between drags the fill is left as it was.
class Level356CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level356CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Level356CellManager::finalTransition);
    type.Field("draggableObject", &Level356CellManager::draggableObject);
    type.Field("termHeat", &Level356CellManager::termHeat);
    type.Field("minAmount", &Level356CellManager::minAmount);
    type.Field("maxAmount", &Level356CellManager::maxAmount);
    type.Field("maxPosition", &Level356CellManager::maxPosition);
    type.Operation("StartDrag", &Level356CellManager::StartDrag);
    type.Operation("EndDrag", &Level356CellManager::EndDrag);
  }

  void StartDrag() { isDragging = true; }
  void EndDrag() { isDragging = false; }

  Ref<Node> finalTransition, draggableObject;
  Ref<ui::Image> termHeat;
  float minAmount = 0, maxAmount = 1, maxPosition = 1;
  bool isDragging = false;
  float initialYPosition = 0, posssitionDifference = 0, fillAmount = 1;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (draggableObject) initialYPosition = draggableObject->WorldPosition().y;
  }
  void OnUpdate() override {
    if (!isDragging || !draggableObject) return;
    posssitionDifference = (initialYPosition - draggableObject->WorldPosition().y) * 0.5f;
    // With the default range and `maxPosition` 1, a drop of 1.2 gives a difference of 0.6 and a
    // fill of 0.4, which ends the drag. A `minAmount` of 0.5 or more would keep the fill from ever
    // passing the test below.
    fillAmount = std::clamp(1 - posssitionDifference / maxPosition, minAmount, maxAmount);
    if (fillAmount < 0.5f) {
      StartChain(finalTransition.Get());
      // Without this the chain would start again on every frame of the same drag.
      isDragging = false;
    }
    if (auto* fill = termHeat.Get()) fill->SetFillAmount(fillAmount);
  }
};
TESSAREL_REGISTER(Level356CellManager);

}  // namespace tessarel
