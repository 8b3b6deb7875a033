// Question 808, of the pinch family: pinch, then drag. Spread past 1.25 times its size, the donut stops growing; the
// drag that carries it to its target begins by showing `donutSprite` on the image the template names.
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level808CellManager final : public pinch::PinchThenDrop {
 public:
  static void Describe(Type<Level808CellManager>& type) {
    type.Base<pinch::PinchThenDrop>();
    type.Field("donut", &Level808CellManager::donut);
    type.Field("donutSprite", &Level808CellManager::donutSprite);
    type.Operation("OnDragStart", &Level808CellManager::OnDragStart);
  }
  static constexpr float kThreshold = 1.25f;

  Level808CellManager() : PinchThenDrop(kThreshold) {}

  void OnDragStart(Node* image) {
    if (auto* picture = image ? image->Get<ui::Image>() : nullptr) picture->SetPicture(donutSprite);
  }

  Ref<Node> donut;
  ui::PictureSource donutSprite;

 protected:
  Ref<Node>& Mirrored() override { return donut; }
};
TESSAREL_REGISTER(Level808CellManager);

}  // namespace tessarel
