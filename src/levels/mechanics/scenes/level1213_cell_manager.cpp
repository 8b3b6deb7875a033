// The game screen's watch-video button is the answer: a copy of it lies over the real one (whose own picture goes
// out while the level runs) and can be dragged up into the scene. Any contact reported with it wins: the character
// answers, looping, and the step is counted 3 s later. The button's picture comes back when the level goes.
//
// Without that button on screen (a level opened alone, or a game screen that hides it) the copy stays where the
// template puts it, so the level can still be played.
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level1213CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1213CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1213CellManager::skeletonController);
    type.Field("rewardedParent", &Level1213CellManager::rewardedParent);
    type.Field("rewardedPrefab", &Level1213CellManager::rewardedPrefab);
    type.Field("rewardedDrag", &Level1213CellManager::rewardedDrag);
    type.Operation("SetSuccess", &Level1213CellManager::SetSuccess);
  }

  Ref<Level1213SkeletonController> skeletonController;
  Ref<Node> rewardedParent;
  TemplateName rewardedPrefab;
  Ref<ui::Draggable> rewardedDrag;
  Ref<Node> _rewardedButton;

  static constexpr float kSuccessSeconds = 3;

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (objects.size() == 2 && objects[0]) StartTransitions(*objects[0]);
    SetSuccess();
  }

  void SetSuccess() {
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
    InvokeLater(*this, kSuccessSeconds, [this] { NextStep(); });
  }

  /// The copy of the watch-video button, once made.
  Node* Copy() const { return copy_.Get(); }

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    CreateTmpRewardedIcon();
  }

  void OnDestroy() override {
    hidden_.Restore();
    raised_.Remove(*this);
    BaseCellManager::OnDestroy();
  }

 private:
  void CreateTmpRewardedIcon() {
    Node* button = hud::FindControl(*this, "MainWatchAds");
    _rewardedButton = button;
    if (rewardedPrefab.Empty()) return;
    Node& parent = rewardedParent.Get() ? *rewardedParent.Get() : node();
    Node& copy = parent.Adopt(TemplateLibrary::Instance().Instantiate(scene(), rewardedPrefab.name));
    copy.SetActive(true);
    copy_ = &copy;
    if (button) {
      // The game screen draws its footer over the level: the part that is dragged is lifted above it.
      raised_.Raise(parent, *button, *this);
      ui::Image* shown = hud::PictureOf(*button);
      if (auto* picture = copy.Get<ui::Image>(); picture && shown) picture->CopyPicture(*shown);
      hud::LayOver(copy, *button);
      if (shown) {
        hidden_.Hide(shown->node());
        Extensions::Debug(*this, "Rewarded copy shows " + shown->pictureName());
      }
    }
    if (auto* drag = rewardedDrag.Get()) {
      // The limits are in the plane of the dragged node's parent; the copy's height there is its lowest place.
      Node& dragged = drag->node();
      drag->limits.minY = dragged.localPosition().y + (copy.WorldPosition().y - dragged.WorldPosition().y);
    }
  }

  Ref<Node> copy_;
  hud::HiddenImages hidden_;
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(Level1213CellManager);

}  // namespace tessarel
