// The object jumps to just below a tap (80 units under the finger). Each target it touches while the count is short
// switches its own collider off and counts; at the full count the object is stilled, plays its transitions and the
// level is won 1.5 s later. ResetDrag, bound in the template, sends it back to the start and clears the count.
#include <vector>

#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level59CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level59CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("dragObjectRectTransform", &Level59CellManager::dragObjectRectTransform);
    type.Field("parentRectTransform", &Level59CellManager::parentRectTransform);
    type.Field("targetColliders", &Level59CellManager::targetColliders);
    type.Operation("ResetDrag", &Level59CellManager::ResetDrag);
    type.Operation("OnFingerTap", &Level59CellManager::OnFingerTap);
  }

  void NextStepWithInteraction(Nodes objects) override {
    // Only a touch of a target with a collider counts; a report without its pair changes nothing.
    const auto drop = drag::AsDrop(objects);
    auto* collider = drop ? drop->target.Get<BoxCollider2D>() : nullptr;
    if (!collider) return;
    if (!IsCountFull()) {
      collider->SetEnabled(false);
      AddStep();
    }
    if (!IsCountFull()) return;
    MakeInert(drop->piece);
    StartChain(&drop->piece);
    WinAfter(1.5f);
  }

  void ResetDrag() {
    if (IsCountFull()) return;
    if (dragObjectRectTransform) dragObjectRectTransform->SetAnchoredPosition(defaultPos);
    SetStepSize(0);
    for (auto& collider : targetColliders)
      if (collider) collider->SetEnabled(true);
  }

  void OnFingerTap() {
    const auto finger = drag::PointerPosition(*this);
    if (!finger || !dragObjectRectTransform || !parentRectTransform) return;
    const glm::vec3 local = parentRectTransform->WorldToLocal({finger->x, finger->y, 0});
    dragObjectRectTransform->SetAnchoredPosition({local.x, local.y - kBelowTheFinger});
  }

  Ref<Node> dragObjectRectTransform;
  Ref<Node> parentRectTransform;
  std::vector<Ref<BoxCollider2D>> targetColliders;
  glm::vec2 defaultPos{0};

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    if (dragObjectRectTransform) defaultPos = dragObjectRectTransform->anchoredPosition();
  }

 private:
  static constexpr float kBelowTheFinger = 80;
};
TESSAREL_REGISTER(Level59CellManager);

}  // namespace tessarel
