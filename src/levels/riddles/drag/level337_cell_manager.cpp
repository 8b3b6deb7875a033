// The crown for the princess: the piece dropped on its target glides there; then the girl and the crown she hid fade
// while the princess and her crown appear, the speech bubble goes, and two seconds later the step is counted.
#include "engine/motion/scene/chain.h"
#include "engine/render/color.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level337CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level337CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("girl", &Level337CellManager::girl);
    type.Field("princess", &Level337CellManager::princess);
    type.Field("hiddenCrown", &Level337CellManager::hiddenCrown);
    type.Field("crown", &Level337CellManager::crown);
    type.Field("speechBubble", &Level337CellManager::speechBubble);
    type.Field("fadeOutColor", &Level337CellManager::fadeOutColor);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    const auto drop = drag::AsDrop(objects);
    if (!drop) return;
    // The finger lets go of it at once, so that no glide back to where the drag began fights the move.
    if (auto* drag = drop->piece.Get<ui::Draggable>()) {
      drag->SetInteractable(false);
      drag->StopDrag();
    }
    Chain(*this)
        .MoveLocal(drop->piece, drop->target.localPosition(), 0.3f)
        .Wait(1)
        .Call([this] { Transform(); })
        .Play();
  }

  Ref<Node> girl;
  Ref<Node> princess;
  Ref<Node> hiddenCrown;
  Ref<Node> crown;
  Ref<Node> speechBubble;
  Color fadeOutColor{1, 1, 1, 0};

 private:
  void Transform() {
    Node* fading[] = {girl.Get(), hiddenCrown.Get()};
    Node* showing[] = {crown.Get(), princess.Get()};
    Chain chain(*this);
    bool first = true;
    const auto add = [&](Node* node, Color colour) {
      if (!node) return;
      if (!first) chain.Join();
      chain.Color(*node, colour, 2);
      first = false;
    };
    for (auto* node : fading) add(node, fadeOutColor);
    for (auto* node : showing) add(node, Color::White());
    chain
        .Call([this] {
          if (auto* bubble = speechBubble.Get()) bubble->SetActive(false);
        })
        .Wait(2)
        .Call([this] { NextStep(); })
        .Play();
  }
};
TESSAREL_REGISTER(Level337CellManager);

}  // namespace tessarel
