// Four handles on the edges of a blur over a picture, in two pairs. While one is held the others are locked, and the
// blur's fill follows it: the share of the way between its opposite handle and where it started. Below a tenth the
// level's final transitions play (and they end it); a handle let go earlier slides home in half a second.
#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/platform/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level338CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level338CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Level338CellManager::finalTransition);
    type.Field("draggableObjectList", &Level338CellManager::draggableObjectList);
    type.Field("blurImage", &Level338CellManager::blurImage);
    type.Operation("StartDrag", &Level338CellManager::StartDrag);
    type.Operation("EndDrag", &Level338CellManager::EndDrag);
  }

  void StartDrag(int index) {
    if (isDragging || index < 0 || index > 3 || static_cast<std::size_t>(index) >= draggableObjectList.size()) return;
    struct Axis {
      bool vertical;
      int opposite;
      FillOrigin origin;
    };
    static constexpr Axis kAxes[] = {{false, 1, FillOrigin::Right},
                                     {false, 0, FillOrigin::Left},
                                     {true, 3, FillOrigin::Bottom},
                                     {true, 2, FillOrigin::Top}};
    const Axis& axis = kAxes[index];
    draggableObject = draggableObjectList[static_cast<std::size_t>(index)];
    Node* opposite = Handle(axis.opposite);
    if (!draggableObject || !opposite) return;
    isVertical = axis.vertical;
    defaultPosition = glm::vec2(draggableObject->WorldPosition());
    defaultOppositePosition = glm::vec2(opposite->WorldPosition());
    if (auto* blur = blurImage.Get()) {
      blur->SetFillMethod(isVertical ? ui::ImageFillMethod::Vertical : ui::ImageFillMethod::Horizontal);
      blur->SetFillOrigin(axis.origin);
    }
    for (int other = 0; other < static_cast<int>(draggableObjectList.size()); ++other)
      if (other != index) SetTouchable(Handle(other), false);
    isDragging = true;
  }
  void EndDrag() {
    if (!isFinalized && draggableObject) Run(ReturnBackRoutine(0.5f));
  }

  Ref<Node> finalTransition;
  std::vector<Ref<Node>> draggableObjectList;
  Ref<ui::Image> blurImage;
  Ref<Node> draggableObject;
  bool isDragging = false, isFinalized = false, isVertical = false;
  glm::vec2 defaultPosition{0}, defaultOppositePosition{0};

 protected:
  void OnUpdate() override {
    if (isDragging) FollowHandle();
  }

 private:
  /// The blur's fill from where the held handle is now; below a tenth the blur is gone for good.
  void FollowHandle() {
    if (!draggableObject) return;
    const int axis = isVertical ? 1 : 0;
    const float here = draggableObject->WorldPosition()[axis];
    const float span = defaultPosition[axis] - defaultOppositePosition[axis];
    const float ratio = span != 0 ? std::clamp((here - defaultOppositePosition[axis]) / span, 0.0f, 1.0f) : 1.0f;
    if (ratio < 0.1f) {
      StartChain(finalTransition.Get());
      isDragging = false;
      isFinalized = true;
    }
    if (auto* blur = blurImage.Get()) blur->SetFillAmount(ratio);
  }

  Node* Handle(int index) const {
    return static_cast<std::size_t>(index) < draggableObjectList.size()
               ? draggableObjectList[static_cast<std::size_t>(index)].Get()
               : nullptr;
  }
  static void SetTouchable(Node* handle, bool touchable) {
    if (!handle) return;
    if (auto* drag = handle->Get<ui::Draggable>()) drag->SetEnabled(touchable);
    if (auto* graphic = handle->Get<ui::Graphic>()) graphic->SetRaycastTarget(touchable);
  }

  Routine ReturnBackRoutine(float duration) {
    const Ref<Node> handle = draggableObject;
    if (!handle) co_return;
    SetTouchable(handle.Get(), false);
    const glm::vec3 from = handle->localPosition();
    float t = 0;
    while (true) {
      t += Clock().deltaTime;
      const float f = std::min(t / duration, 1.0f);
      if (handle) handle->SetLocalPosition(from * (1 - f));
      if (f >= 1) break;
      co_await NextFrame{};
    }
    FollowHandle();  // home again: the blur is whole
    isDragging = false;
    for (int index = 0; index < static_cast<int>(draggableObjectList.size()); ++index)
      SetTouchable(Handle(index), true);
  }
};
TESSAREL_REGISTER(Level338CellManager);

}  // namespace tessarel
