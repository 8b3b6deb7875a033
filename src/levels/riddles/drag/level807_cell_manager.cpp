// One drag of the holder must touch the targets "1", "2" and "3" in this order: each drop on the target named by the
// next number moves `step` on, and at 4 the final transitions start (they end the level). Ending the drag puts the
// holder back and starts again from "1".
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level807CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level807CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("player", &Level807CellManager::player);
    type.Field("finalTransitions", &Level807CellManager::finalTransitions);
    type.Operation("OnBeginDragClockHolder", &Level807CellManager::OnBeginDragClockHolder);
    type.Operation("OnEndDragClockHolder", &Level807CellManager::OnEndDragClockHolder);
  }

  void NextStepWithInteraction(Nodes objects) override {
    if (IsCountFull()) return;
    const auto drop = drag::AsDrop(objects);
    if (!drop) return;
    if (drop->target.name() == std::to_string(step)) ++step;
    if (step == kLast) StartChain(finalTransitions.Get());
  }

  void OnBeginDragClockHolder() {}
  void OnEndDragClockHolder() {
    if (player) player->SetAnchoredPosition(defaultPos);
    step = 1;
  }

  Ref<Node> player;
  Ref<Node> finalTransitions;
  glm::vec2 defaultPos{0};
  int step = 1;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    if (player) defaultPos = player->anchoredPosition();
    step = 1;
  }

 private:
  static constexpr int kLast = 4;
};
TESSAREL_REGISTER(Level807CellManager);

}  // namespace tessarel
