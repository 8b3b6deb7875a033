// Question 65: the start button opens the press; the bin dropped into it is the first step; the press comes down on
// it once, when the phone is shaken up and down or the start button is pressed with one step left, which is the
// last step. Then the squashed bin is thrown out and the level is won.
#include <glm/vec3.hpp>

#include "app/game/game_manager.h"
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/chain.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level65CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level65CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("top", &Level65CellManager::top);
    type.Field("bin", &Level65CellManager::bin);
    type.Field("pressArea", &Level65CellManager::pressArea);
    type.Field("pressedButtonSprite", &Level65CellManager::pressedButtonSprite);
    type.Field("unPressedButtonSprite", &Level65CellManager::unPressedButtonSprite);
    type.Field("startButton", &Level65CellManager::startButton);
    type.Operation("OpenPresser", &Level65CellManager::OpenPresser);
    type.Operation("Shaked", &Level65CellManager::Shaked);
  }

  /// The start button: the press opens and takes the bin; with one step left it comes down at once.
  void OpenPresser() {
    ShowButton(pressedButtonSprite);
    if (Node* lid = top.Get()) {
      Chain(*this)
          .MoveAnchored(*lid, {lid->anchoredPosition().x, kOpenY}, 1)
          .Call([this] {
            if (Node* area = pressArea.Get()) area->SetActive(true);
            ShowButton(unPressedButtonSprite);
          })
          .Play();
    }
    if (questionStepSize != stepSize() + 1) return;
    if (auto* button = startButton ? startButton->Get<ui::Button>() : nullptr) button->SetInteractable(false);
    Shaked();
  }

  /// The press comes down on whatever lies under it, once a level load.
  void Shaked() {
    if (pressing || stepSize() == questionStepSize) return;
    pressing = true;
    Node* can = bin.Get();
    Node* lid = top.Get();
    Chain chain(*this);
    if (can) {
      chain.Scale(*can, {kSquashedX, kSquashedY, can->localScale().z}, kPressSeconds)
          .Join()
          .MoveAnchored(*can, {can->anchoredPosition().x, can->localPosition().y - kBinDrop}, kPressSeconds);
    }
    if (lid) {
      if (can) chain.Join();
      chain.MoveAnchored(*lid, {lid->anchoredPosition().x, lid->localPosition().y - kTopDrop}, kPressSeconds);
    }
    chain
        .Call([this] {
          SetStepSize(stepSize() + 1);
          if (stepSize() == questionStepSize) FinalTransition();
        })
        .Play();
  }

  /// The bin has reached the press area: it goes into the press, and that is a step.
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (objects.size() != 2) return;
    Node* can = bin.Get();
    if (!can) return;
    if (auto* drag = can->Get<ui::Draggable>()) drag->SetEnabled(false);
    Node* area = pressArea.Get();
    if (area) area->SetActive(false);
    Chain chain(*this);
    if (area) chain.Move(*can, area->WorldPosition(), kPressSeconds);
    chain.Call([this] { SetStepSize(stepSize() + 1); }).Play();
  }

  Ref<Node> top;
  Ref<Node> bin;
  Ref<Node> pressArea;
  ui::PictureSource pressedButtonSprite;
  ui::PictureSource unPressedButtonSprite;
  Ref<ui::Image> startButton;
  bool pressing = false;

  static constexpr float kOpenY = 335;
  static constexpr float kPressSeconds = 0.5f;
  static constexpr float kSquashedX = 1.6666667f;
  static constexpr float kSquashedY = -0.25333333f;
  static constexpr float kBinDrop = 120;
  static constexpr float kTopDrop = 250;

 private:
  void ShowButton(const ui::PictureSource& picture) {
    if (auto* image = startButton.Get(); image && !picture.Empty()) image->SetPicture(picture);
  }

  /// The squashed bin is thrown out, the press opens, and the level is won.
  void FinalTransition() {
    Chain chain(*this);
    bool any = false;
    if (Node* can = bin.Get()) {
      chain.MoveLocal(*can, {-300, -600, 0}, 1).Join().Rotate(*can, {0, 0, 10}, 1);
      any = true;
    }
    if (Node* lid = top.Get()) {
      if (any) chain.Join();
      chain.MoveAnchored(*lid, {lid->anchoredPosition().x, kOpenY}, 1);
    }
    chain.Call([this] { ReportSuccess(); }).Play();
  }
};
TESSAREL_REGISTER(Level65CellManager);

/// Counts a shake of the phone along its length only (up and down): the acceleration's y component.
class Level65ShakeListener final : public twist::ShakeListener<Level65CellManager> {
 public:
  static void Describe(Type<Level65ShakeListener>& type) { DescribeFields(type); }

 protected:
  float Tested(glm::vec3 a) const override { return a.y * a.y; }
  void Shaken(Level65CellManager& level) override { level.Shaked(); }
};
TESSAREL_REGISTER(Level65ShakeListener);

}  // namespace tessarel
