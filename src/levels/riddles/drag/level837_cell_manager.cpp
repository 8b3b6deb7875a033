// A key brought to a case in the dark. While a finger is down the light follows it (`lightIn` plays); otherwise
// `lightOut` plays. The first frame the key lies within 100 units of the case (anchored positions), `caseOpened`
// starts once; it ends the level. Level837TouchDetector, on something in the room, plays its transitions when a
// finger comes over it.
#include <glm/geometric.hpp>

#include "engine/input/pointer.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level837CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level837CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("keyTransform", &Level837CellManager::keyTransform);
    type.Field("caseTransform", &Level837CellManager::caseTransform);
    type.Field("lightTransform", &Level837CellManager::lightTransform);
    type.Field("lightIn", &Level837CellManager::lightIn);
    type.Field("lightOut", &Level837CellManager::lightOut);
    type.Field("caseOpened", &Level837CellManager::caseOpened);
  }

  Ref<Node> keyTransform, caseTransform, lightTransform;
  Ref<Node> lightIn, lightOut, caseOpened;
  bool solved = false;

 protected:
  void OnUpdate() override {
    FollowTheFinger();
    if (solved || !keyTransform || !caseTransform) return;
    if (glm::distance(keyTransform->anchoredPosition(), caseTransform->anchoredPosition()) >= kReach) return;
    solved = true;
    StartChain(caseOpened.Get());
  }

 private:
  static constexpr float kReach = 100;

  void FollowTheFinger() {
    const auto finger = drag::HeldFinger(*this);
    if (!finger) {
      StartChain(lightOut.Get());
      return;
    }
    StartChain(lightIn.Get());
    if (lightTransform) lightTransform->SetWorldPosition({finger->x, finger->y, lightTransform->WorldPosition().z});
  }
};
TESSAREL_REGISTER(Level837CellManager);

class Level837TouchDetector final : public Component, public PointerEnterHandler {
 public:
  static void Describe(Type<Level837TouchDetector>& type) {
    type.Field("transition", &Level837TouchDetector::transition);
  }

  void OnPointerEnter(const PointerEvent&) override { StartChain(transition.Get()); }

  Ref<Node> transition;
};
TESSAREL_REGISTER(Level837TouchDetector);

}  // namespace tessarel
