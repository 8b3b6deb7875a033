// A piece of the level lies over the game screen's watch-ads button, invisible at first and shown 1.5 s in (real
// time, so also while the game is paused); the player drags it into the scene. Each drop stills the target and plays
// the first transitions under it; those end the level. The delayed showing belongs to the level: left sooner, it is
// dropped with it.
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

// The lower-case first letter is the class's published name, which the level's template uses.
class level826CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<level826CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("tmpObject", &level826CellManager::tmpObject);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [](drag::Drop drop) {
      MakeInert(drop.target);
      StartFirstChainUnder(&drop.target);
    });
  }

  Ref<Node> tmpObject;
  Ref<Node> originalObject;

  static constexpr float kShowSeconds = 1.5f;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    Node* control = hud::FindControl(*this, "MainWatchAds");
    originalObject = control;
    Node* copy = tmpObject.Get();
    if (!control || !copy) return;
    copy->SetWorldPosition(control->WorldPosition());
    raised_.Raise(*copy, *control, *this);
    hud::HideWhite(*copy);
    Later(*this, kShowSeconds, [this] {
      if (auto* shown = tmpObject.Get()) hud::ShowWhite(*shown);
    });
  }

  void OnDestroy() override {
    raised_.Remove(*this);
    DropLevel::OnDestroy();
  }

 private:
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(level826CellManager);

}  // namespace tessarel
