// A copy of the game screen's shop button takes its place while the level runs (the real one is hidden until the
// level goes, however it goes). Tapping the copy plays the level's answer to that tap; once ScaleUp is called the copy
// follows the scale of the pinchable `shield`, and the moment that is pinched past 1.5 times its size the pinch stops
// and `finalTransitions` plays. Drops only still the piece and play `firstTransitions`: the level's transitions end it.
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/pinch_scale.h"
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level810CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level810CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("useButtonToSolveTransitions", &Level810CellManager::useButtonToSolveTransitions);
    type.Field("firstTransitions", &Level810CellManager::firstTransitions);
    type.Field("finalTransitions", &Level810CellManager::finalTransitions);
    type.Field("shopButtonCopy", &Level810CellManager::shopButtonCopy);
    type.Field("shield", &Level810CellManager::shield);
    type.Operation("ScaleUp", &Level810CellManager::ScaleUp);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          MakeInert(drop.piece);
          StartChain(firstTransitions.Get());
        },
        drag::Counting::Never);
  }

  void ScaleUp() { scaleUp = true; }

  Ref<Node> useButtonToSolveTransitions;
  Ref<Node> firstTransitions;
  Ref<Node> finalTransitions;
  Ref<Node> shopButtonCopy;
  Ref<Node> shield;
  Ref<ui::Image> shopButtonOriginal;
  Ref<ui::Image> shopButtonCopyImage;
  bool scaleUp = false;

  static constexpr float kGrownScale = 1.5f;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    if (auto* copy = shopButtonCopy.Get()) shopButtonCopyImage = copy->Get<ui::Image>();
    Run(CoverShopButton());
  }

  void OnUpdate() override {
    Node* copy = shopButtonCopy.Get();
    Node* pinched = shield.Get();
    if (!scaleUp || !copy || !pinched) return;
    copy->SetLocalScale(pinched->localScale());
    if (pinched->localScale().x <= kGrownScale) return;
    scaleUp = false;
    if (auto* pinch = pinched->Get<ui::PinchScale>()) pinch->Destroy();
    StartChain(finalTransitions.Get());
  }

  void OnDestroy() override {
    hidden_.Restore();
    raised_.Remove(*this);
    DropLevel::OnDestroy();
  }

 private:
  Routine CoverShopButton() {
    Node* copy = shopButtonCopy.Get();
    Node* control = hud::FindControl(*this, "ShopButton");
    ui::Image* original = control ? hud::PictureOf(*control) : nullptr;
    shopButtonOriginal = original;
    if (copy && original) {
      hud::LayOver(*copy, original->node());
      raised_.Raise(*copy, original->node(), *this);
    }
    if (copy) copy->SetActive(true);
    co_await EndOfFrame{};
    if (auto* shown = shopButtonOriginal.Get()) hidden_.Hide(shown->node());
    if (copy) hud::ListenForTaps(*copy, useButtonToSolveTransitions.Get());
  }

  hud::HiddenImages hidden_;
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(Level810CellManager);

}  // namespace tessarel
