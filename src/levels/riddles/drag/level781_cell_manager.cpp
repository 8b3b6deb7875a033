// Three things for the cats. Each drop plays the first transitions found in the target and settles both for good; the
// third drop plays the one closing transition chosen by where the piece named "3" went (target "1", "2", or another).
#include <vector>

#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level781CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level781CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalCatTransitions", &Level781CellManager::finalCatTransitions);
    type.Field("index", &Level781CellManager::index);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    const auto drop = drag::AsDrop(objects);
    if (IsCountFull() || !drop) return;
    StartFirstChainUnder(&drop->target);
    ++step;
    if (drop->piece.name() == "3") index = drop->target.name() == "1" ? 0 : drop->target.name() == "2" ? 1 : 2;
    if (step == 3 && index >= 0 && static_cast<std::size_t>(index) < finalCatTransitions.size()) {
      if (auto* closing = finalCatTransitions[static_cast<std::size_t>(index)].Get()) closing->Start();
    }
    Settle(drop->piece, drop->target);
  }

  std::vector<Ref<Transition>> finalCatTransitions;
  int step = 0;
  int index = 0;

 private:
  template <class T>
  static void Remove(Node& node) {
    if (auto* component = node.Get<T>()) {
      component->SetEnabled(false);
      component->Destroy();
    }
  }

  static void Settle(Node& piece, Node& target) {
    Remove<Rigidbody2D>(target);
    Remove<BoxCollider2D>(target);
    Remove<ui::Draggable>(piece);
    Remove<BoxCollider2D>(piece);
    if (auto* image = piece.Get<ui::Graphic>()) image->SetRaycastTarget(false);
  }
};
TESSAREL_REGISTER(Level781CellManager);

}  // namespace tessarel
