// The game screen's coin icons are the answer: each gets a copy laid over it (the icon's own picture goes out while
// the level runs), and a copy brought into the scene wins: it plays its transitions, and 0.9 s later the character
// answers and the step is counted 3 s after that. The icons' pictures come back when the level goes.
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "levels/mechanics/scenes/skeleton_controllers.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel {

class Level1215CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1215CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("skeletonController", &Level1215CellManager::skeletonController);
    type.Field("zennetPrefab", &Level1215CellManager::zennetPrefab);
    type.Field("zennetPrefabParent", &Level1215CellManager::zennetPrefabParent);
    type.Operation("SetIdle", &Level1215CellManager::SetIdle);
    type.Operation("SetSuccess", &Level1215CellManager::SetSuccess);
  }

  Ref<Level1215SkeletonController> skeletonController;
  TemplateName zennetPrefab;
  Ref<Node> zennetPrefabParent;
  std::vector<Ref<Node>> _originalImages;
  std::vector<Ref<Node>> _copyImages;
  bool _isGameFinished = false;

  static constexpr float kAnswerSeconds = 0.9f;
  static constexpr float kSuccessSeconds = 3;

  void NextStepWithInteraction(Nodes objects) override {
    if (_isGameFinished) return;
    BaseCellManager::NextStepWithInteraction(objects);
    if (objects.size() != 2) return;
    if (objects[0]) StartTransitions(*objects[0]);
    InvokeLater(*this, kAnswerSeconds, [this] { SetSuccess(); });
  }

  void SetSuccess() {
    if (auto* controller = skeletonController.Get()) controller->SetSuccess();
    _isGameFinished = true;
    InvokeLater(*this, kSuccessSeconds, [this] { NextStep(); });
  }

  void SetIdle() {
    if (_isGameFinished) return;
    if (auto* controller = skeletonController.Get()) controller->SetIdle();
  }

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    CreateTmpZennetIcons();
  }

  void OnDestroy() override {
    hidden_.Restore();
    raised_.Remove(*this);
    BaseCellManager::OnDestroy();
  }

 private:
  void CreateTmpZennetIcons() {
    for (Node* icon : hud::FindControls(*this, "ZennetImage")) _originalImages.emplace_back(icon);
    if (zennetPrefab.Empty()) return;
    Node& parent = zennetPrefabParent.Get() ? *zennetPrefabParent.Get() : node();
    for (const Ref<Node>& source : _originalImages) {
      Node* icon = source.Get();
      if (!icon) continue;
      Node& copy = parent.Adopt(TemplateLibrary::Instance().Instantiate(scene(), zennetPrefab.name));
      copy.SetActive(true);
      if (auto* picture = copy.Get<ui::Image>())
        if (auto* shown = icon->Get<ui::Image>()) picture->CopyPicture(*shown);
      hud::LayOver(copy, *icon);
      // The game screen draws its header over the level: the copy is lifted above it.
      raised_.Raise(copy, *icon, *this);
      hidden_.Hide(*icon);
      _copyImages.emplace_back(&copy);
    }
  }

  hud::HiddenImages hidden_;
  hud::RaisedPieces raised_;
};
TESSAREL_REGISTER(Level1215CellManager);

}  // namespace tessarel
