// Question 656, of the pinch family: pinch, then drag. Spread past 1.2 times its size, the moon stops growing and its
// collision listener is switched on, so that it can now be dropped on its target; dropped there, it glides onto it.
#include "app/input/collision_listeners.h"
#include "engine/motion/scene/chain.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level656CellManager final : public pinch::PinchThenDrop {
 public:
  static void Describe(Type<Level656CellManager>& type) {
    type.Base<pinch::PinchThenDrop>();
    type.Field("moon", &Level656CellManager::moon);
    type.Field("moonCollisionEnterListener", &Level656CellManager::moonCollisionEnterListener);
  }
  static constexpr float kThreshold = 1.2f;
  static constexpr float kGlideSeconds = 0.4f;

  Level656CellManager() : PinchThenDrop(kThreshold) {}

  Ref<Node> moon;
  Ref<CollisionEnterListener> moonCollisionEnterListener;

 protected:
  Ref<Node>& Mirrored() override { return moon; }
  void OnPinched() override {
    if (auto* listener = moonCollisionEnterListener.Get()) listener->SetEnabled(true);
  }
  void OnDropped(Node& player, Node& target) override { Chain(*this).MoveTo(player, target, kGlideSeconds).Play(); }
};
TESSAREL_REGISTER(Level656CellManager);

}  // namespace tessarel
