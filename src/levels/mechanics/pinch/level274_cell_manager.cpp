// Question 274, of the pinch family: the key picture takes the shield's scale while unsolved; closed below 0.4 times
// its size, the pinch stops and, when `transitionss` carries transitions, they play and the step counts. The full
// count hands the win to the level manager with `finalTransitionWaitTime` of delay, so the transitions play out first.
#include "app/levels/level_manager.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level274CellManager final : public pinch::PinchLevel {
 public:
  static void Describe(Type<Level274CellManager>& type) {
    type.Base<pinch::PinchLevel>();
    type.Field("keyImage", &Level274CellManager::keyImage);
    type.Field("transitionss", &Level274CellManager::transitionss);
    type.Field("finalTransitionWaitTime", &Level274CellManager::finalTransitionWaitTime);
  }
  static constexpr double kThreshold = 0.4;

  void NextStep() override {
    if (!CountStep() || IsBeingRemoved(*this) || !IsCurrentLevel()) return;
    if (auto* levels = LevelManager::Instance())
      levels->WinLevel(finalTransitionWaitTime);
    else
      RunAfter(*this, finalTransitionWaitTime, [this] { ReportLevelWon(*this); });
  }

  Ref<Node> keyImage;
  Ref<Node> transitionss;
  float finalTransitionWaitTime = 1;

 protected:
  void OnStart() override {
    PinchLevel::OnStart();
    if (Node* key = keyImage.Get()) pinch::AddSelectable(*key);
  }

  void OnUpdate() override {
    if (solvedBool) return;
    pinch::Follow(keyImage, shield);
    if (!Solves(pinch::BelowPrecisely(shield, kThreshold))) return;
    pinch::Stop(shield);
    if (pinch::StartSetOn(transitionss)) NextStep();
  }
};
TESSAREL_REGISTER(Level274CellManager);

}  // namespace tessarel
