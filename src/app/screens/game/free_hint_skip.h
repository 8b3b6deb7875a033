// The free hint and skip popup: one hint, one skip or 100 Zennet for a watched rewarded video; and the free-item
// button that the start panel and the map show for such an offer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "app/screens/game/reward_type.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class FreeHintSkipModel final : public BaseModel {
 public:
  static constexpr std::string_view TitleMessage = "TitleMessage";
  static constexpr std::string_view ButtonMessage = "ButtonMessage";
  static constexpr std::string_view InfoMessage = "InfoMessage";

 protected:
  void Initialize() override;
};

class FreeHintSkipView final : public EmptyView<FreeHintSkipModel> {
 public:
  static void Describe(Type<FreeHintSkipView>& type);
  FreeHintSkipView();

  bool IsExitButtonActive() const;
  void SetIsExitButtonActive(bool active);
  void SetTitleText(const std::string& text);
  void SetButtonText(const std::string& text);
  void SetInfoText(const std::string& text);
  void SetSubTitlesActive(bool active);
  /// Shows the icon group of the reward alone.
  void SetIcons(RewardType reward);

  Ref<ui::Button> getFreeHintSkipButton;
  Ref<ui::Button> exitButton;
  Ref<ui::Label> titleText;
  Ref<ui::Label> subTitleText;
  Ref<ui::Label> subTitleText2;
  Ref<ui::Label> buttonText;
  Ref<ui::Label> infoText;
  Ref<Node> _hintIconGroup;
  Ref<Node> _skipIconGroup;
  Ref<Node> _zennetIconGroup;
  Event<> OnGetFreeHintSkipButtonClick;
  Event<> OnExitButtonClick;
};

/// Offers one reward; the callback hears true after a watched video (the reward already granted) and false when the
/// player leaves. The exit button shows only after a remotely set delay.
class FreeHintSkipController final : public Controller<FreeHintSkipView, FreeHintSkipModel> {
 public:
  static void Describe(Type<FreeHintSkipController>& type);
  static constexpr int ZennetAmount = 100;

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;
  void SetForReward(RewardType reward, std::function<void(bool)> callback, bool isSpecialLevel);
  RewardType rewardType() const { return _rewardType; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetTexts();
  void OnLanguageChange(const std::string&) { SetTexts(); }
  void WatchRewarded();
  void Rewarded();
  void Exit();
  Routine ShowExitButtonLater(float delay);
  void OnTitle(bool, const ModelValue& value);
  void OnButton(bool, const ModelValue& value);
  void OnInfo(bool, const ModelValue& value);

  RewardType _rewardType = RewardType::Hint;
  std::function<void(bool)> _rewardedCallback;
  RwType rwFrom = RwType::FreeHintWithRv;
  RoutineHandle exitDelay_;
};

/// The small offer button: its icons show the reward, a tap reports it.
class FreeItemButtonController final : public Component {
 public:
  static void Describe(Type<FreeItemButtonController>& type);

  void Initialize(RewardType reward);
  RewardType reward() const { return _reward; }

  std::vector<Ref<ui::Image>> _icons;
  Ref<ui::Button> _button;
  std::string _zennetSprite;
  std::string _hintSprite;
  std::string _skipSprite;
  Event<RewardType> OnButtonClick;

 protected:
  void OnCreate() override;

 private:
  void Clicked() { OnButtonClick.Raise(_reward); }
  RewardType _reward = RewardType::Zennet;
};

}  // namespace tessarel
