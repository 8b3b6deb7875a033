// The coins of the game screen's coin counter come into the level: a second in, one piece is made for each coin the
// level needs, each lying exactly over a counter icon (in turn, when there are fewer icons than coins), and the icons
// hide until the level goes. A dropped coin flies to its target, both play their transitions, and the count moves;
// with one step left `finalTransitions` plays, and the level's template takes the last step.
//
// The delayed making belongs to the level: left within the second, nothing is made, and no icon was hidden.
#include <algorithm>

#include "engine/motion/scene/chain.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level809CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level809CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("zennetPrefab", &Level809CellManager::zennetPrefab);
    type.Field("zennetPrefabParent", &Level809CellManager::zennetPrefabParent);
    type.Field("finalTransitions", &Level809CellManager::finalTransitions);
    type.Field("zennetNeeded", &Level809CellManager::zennetNeeded);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          for (auto* body : drop.piece.GetAll<Rigidbody2D>()) body->Destroy();
          for (auto* box : drop.piece.GetAll<BoxCollider2D>()) box->Destroy();
          if (auto* drag = drop.piece.Get<ui::Draggable>()) drag->Destroy();
          Chain(*this)
              .Move(drop.piece, drop.target.WorldPosition(), 0.5f)
              .Call([this, piece = Ref<Node>(&drop.piece), target = Ref<Node>(&drop.target)] {
                StartChain(target.Get());
                StartChain(piece.Get());
                CountStep();
                if (stepSize() == questionStepSize - 1) StartChain(finalTransitions.Get());
              })
              .Play();
        },
        drag::Counting::Never);
  }

  /// Makes the coins over the counter's icons.
  void CreateTmpZennetIcons() {
    std::vector<Node*> icons = hud::FindControls(*this, "ZennetImage");
    originalImages.assign(icons.begin(), icons.end());
    copyImages.assign(static_cast<std::size_t>(std::max(zennetNeeded, 0)), Ref<Node>());
    if (zennetNeeded <= 0 || icons.empty() || zennetPrefab.Empty()) return;
    Node& parent = zennetPrefabParent.Get() ? *zennetPrefabParent.Get() : node();
    for (std::size_t k = 0; k < copyImages.size(); ++k) {
      Node& icon = *icons[k % icons.size()];
      Node& coin = parent.Adopt(TemplateLibrary::Instance().Instantiate(scene(), zennetPrefab.name));
      coin.SetActive(true);
      auto* picture = coin.Get<ui::Image>();
      if (auto* shown = icon.Get<ui::Image>(); picture && shown) picture->CopyPicture(*shown);
      hud::LayOver(coin, icon);
      raised_.Raise(coin, icon, *this);
      hidden_.Hide(icon);
      copyImages[k] = &coin;
    }
  }

  TemplateName zennetPrefab;
  Ref<Node> zennetPrefabParent;
  Ref<Node> finalTransitions;
  int zennetNeeded = 3;
  std::vector<Ref<Node>> originalImages;
  std::vector<Ref<Node>> copyImages;

  static constexpr float kMakeSeconds = 1;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    Later(*this, kMakeSeconds, [this] { CreateTmpZennetIcons(); });
  }

  void OnDestroy() override {
    hidden_.Restore();
    raised_.Remove(*this);
    DropLevel::OnDestroy();
  }

 private:
  hud::HiddenImages hidden_;
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(Level809CellManager);

}  // namespace tessarel
