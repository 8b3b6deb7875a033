// Question 685, of the pinch family: two shields. While the level is unsolved, every frame in which a shield is spread
// past 1.2 times its size starts its zoom transitions again (a transition restarted from where it is, so they do not
// pile up); the template ends that with QuestionSolved(), or puts both shields back with Reset().
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level685CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level685CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("shieldA", &Level685CellManager::shieldA);
    type.Field("shieldB", &Level685CellManager::shieldB);
    type.Field("imageA", &Level685CellManager::imageA);
    type.Field("imageB", &Level685CellManager::imageB);
    type.Field("zoomATransitions", &Level685CellManager::zoomATransitions);
    type.Field("zoomBTransitions", &Level685CellManager::zoomBTransitions);
    type.Field("solvedBool", &Level685CellManager::solvedBool);
    type.Operation("QuestionSolved", &Level685CellManager::QuestionSolved);
    type.Operation("Reset", &Level685CellManager::Reset);
  }
  static constexpr float kThreshold = 1.2f;

  void QuestionSolved() { solvedBool = true; }
  void Reset() {
    pinch::Unscale(shieldA);
    pinch::Unscale(shieldB);
  }

  Ref<Node> shieldA;
  Ref<Node> shieldB;
  Ref<Node> imageA;
  Ref<Node> imageB;
  Ref<Transition> zoomATransitions;
  Ref<Transition> zoomBTransitions;
  bool solvedBool = false;

 protected:
  void OnUpdate() override {
    if (solvedBool) return;
    if (pinch::Above(shieldA, kThreshold)) pinch::StartSet(zoomATransitions);
    if (pinch::Above(shieldB, kThreshold)) pinch::StartSet(zoomBTransitions);
  }
};
TESSAREL_REGISTER(Level685CellManager);

}  // namespace tessarel
