// Question 55, of the pinch family: the cat picture follows the shield's scale all the time; spread past 1.9 times its
// size, the pinch stops and the transition sets of `transitionss` and `sfx2` play. The template's transitions count
// the steps; the full count wins the level half a second later.
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/selectable.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level55CellManager final : public pinch::PinchLevel {
 public:
  static void Describe(Type<Level55CellManager>& type) {
    type.Base<pinch::PinchLevel>();
    type.Field("sfx1", &Level55CellManager::sfx1);
    type.Field("sfx2", &Level55CellManager::sfx2);
    type.Field("transitionss", &Level55CellManager::transitionss);
    type.Field("catImage", &Level55CellManager::catImage);
    type.Operation("SetCat", &Level55CellManager::SetCat);
  }
  static constexpr float kThreshold = 1.9f;
  static constexpr float kSetCatDelay = 1;
  static constexpr float kFinalWait = 0.5f;

  /// The cat can be held: a selectable that lets go with the finger.
  void SetCat() {
    if (Node* cat = catImage.Get(); cat && !cat->Get<ui::Selectable>()) pinch::AddSelectable(*cat);
  }

  void NextStep() override {
    if (CountStep()) C_FinalTransition();
  }

  Ref<Node> sfx1;
  Ref<Node> sfx2;
  Ref<Node> transitionss;
  Ref<Node> catImage;

 protected:
  void OnStart() override {
    PinchLevel::OnStart();
    pinch::StartSetOn(sfx1);
    InvokeLater(*this, kSetCatDelay, [this] { SetCat(); });
  }

  void OnUpdate() override {
    pinch::Follow(catImage, shield);
    if (!Solves(pinch::Above(shield, kThreshold))) return;
    pinch::Stop(shield);
    pinch::StartSetOn(transitionss);
    pinch::StartSetOn(sfx2);
  }

 private:
  void C_FinalTransition() {
    RunAfter(*this, kFinalWait, [this] { ReportLevelWon(*this); });
  }
};
TESSAREL_REGISTER(Level55CellManager);

}  // namespace tessarel
