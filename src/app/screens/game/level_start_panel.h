// The level start panel: the popup over the map before a level is played, with the level's title, the portrait of
// the next character to be earned, Play, Exit and, on some map visits, a free-item offer.
#pragma once

#include <string>

#include "core/screens/controller.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/ui/image.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class FreeItemButtonController;
enum class RewardType;

class LevelStartPanelModel final : public BaseModel {};

class LevelStartPanelView final : public BasePopupView<LevelStartPanelModel> {
 public:
  static void Describe(Type<LevelStartPanelView>& type);
  LevelStartPanelView();

  Ref<ui::Label> LevelText;
  Ref<ui::Image> ProdigyImage;
  Ref<ui::Button> playButton;
  Ref<ui::Button> exitButton;
  Ref<FreeItemButtonController> FreeItemButton;
  Event<> OnPlayClick;
  Event<> OnExitClick;
};

class LevelStartPanelController final : public Controller<LevelStartPanelView, LevelStartPanelModel> {
 public:
  static void Describe(Type<LevelStartPanelController>& type);

  /// Sets the portrait and the title for a level and sets up the free-item offer of this map visit.
  void Initialize(const ui::PictureSource& prodigySprite, int levelIndex);
  using Controller::Initialize;
  void AddHandlers() override;
  int level() const { return level_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshTitle();
  void Play();
  void Exit();
  void FreeItemClicked(RewardType reward);

  int level_ = 0;
};

}  // namespace tessarel
