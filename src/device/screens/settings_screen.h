// The settings popup: the music, sound and vibration switches, the language entry, the outward links and the two
// one-time rewards for following and sharing the game.
#pragma once

#include <functional>
#include <string>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

/// A plain settings button: raises OnButtonClick.
class SettingsButtonController final : public Component {
 public:
  static void Describe(Type<SettingsButtonController>& type);
  Ref<ui::Button> _button;
  Event<> OnButtonClick;

 protected:
  void OnCreate() override;

 private:
  void ButtonClickListener() { OnButtonClick.Raise(); }
};

/// A switch: the icon shows `onSprite` or `offSprite`, the track turns teal with its knob at the right when on. The
/// callback answers the state: with `init` true the current one, otherwise it flips it and answers the new one.
class SettingsCheckButtonController final : public Component {
 public:
  static void Describe(Type<SettingsCheckButtonController>& type);
  using OnButtonClickDelegate = std::function<bool(bool init)>;

  void Initialize(OnButtonClickDelegate onButtonClick);
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);

  std::string onSprite;
  std::string offSprite;
  Ref<ui::Image> icon;
  Ref<ui::Button> checkButton;
  Ref<Node> track;
  Ref<Node> knob;

 protected:
  void OnCreate() override;

 private:
  void OnButtonClickListener();
  OnButtonClickDelegate onButtonClick_;
  bool isOn_ = false;
};

/// A button with a one-time reward badge ("+50"), shown while the reward is still to be had.
class SettingsRewardButtonController final : public Component {
 public:
  static void Describe(Type<SettingsRewardButtonController>& type);

  void Initialize(bool isRewardValid, int rewardAmount, std::string rewardType);
  bool isValid() const { return isValid_; }

  Ref<ui::Button> _button;
  Ref<ui::Label> _rewardText;
  Ref<Node> _rewardContainer;
  Event<> OnButtonClick;

 protected:
  void OnCreate() override;

 private:
  void Clicked();
  bool isValid_ = false;
  int amount_ = 0;
  std::string reward_;
};

class SettingsView final : public EmptyView<> {
 public:
  static void Describe(Type<SettingsView>& type);
  Ref<ui::Label> LanguageText;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshLanguage();
  void OnModuleLanguage(const std::string&) { RefreshLanguage(); }
};

/// What the settings screen asks of the rest of the game. The app shell installs these; each one left empty makes
/// its button log that it is not available here.
struct SettingsActions {
  std::function<void()> returnToMap;
  std::function<void()> openShop;
  std::function<void()> openLanguage;
  std::function<void()> openConsentForm;
  std::function<bool()> isConsentEverRequired;
  /// Adds the currency and shows the reward animation.
  std::function<void(const std::string& currency, int amount)> grantReward;
  /// The player's id when this device is a test device; none otherwise.
  std::function<std::optional<std::string>()> testUserId;
  /// Marks the store rating as given from settings.
  std::function<void()> markRateUsClicked;
};

class SettingsController final : public Controller<SettingsView> {
 public:
  static void Describe(Type<SettingsController>& type);
  static constexpr std::string_view PlayerPrefKeyFollowReward = "PlayerPrefKeyFollowReward";
  static constexpr std::string_view PlayerPrefKeyShareReward = "PlayerPrefKeyShareReward";
  static constexpr int CoinRewardAmount = 50;

  static SettingsActions& Actions();

  void Initialize() override;
  void AddHandlers() override;

  Ref<SettingsCheckButtonController> musicCheckButton, sfxCheckButton, vibrationCheckButton;
  Ref<SettingsButtonController> homeButton, shopButton, languageButton, rateButton, privacyButton,
      termsOfServicesButton, adSettingsButton, manageSubscriptionsButton;
  Ref<ui::Button> exitButton;
  Ref<Node> adUserInfo;
  Ref<ui::Label> adUserInfoText;
  Ref<SettingsRewardButtonController> followUsButton, shareButton;

 private:
  void OnLanguage();
};

}  // namespace tessarel
