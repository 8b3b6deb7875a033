// The ad-privacy popup: what the ads do with the player's data, a link to the ad network's privacy page, and two
// answers that close it.
#pragma once

#include "core/screens/controller.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AdSettingsModel final : public BaseModel {};

class AdSettingsView final : public BasePopupView<AdSettingsModel> {
 public:
  static void Describe(Type<AdSettingsView>& type);
  AdSettingsView();

  Ref<ui::Button> privacyPolicyLink;
  Ref<ui::Label> titleText;
  Ref<ui::Label> paragraphText1;
  Ref<ui::Label> paragraphText2;
  Ref<ui::Label> buttonText;
  Ref<ui::Label> yesText;
  Ref<ui::Label> noText;
  /// The column of texts that grows with them.
  Ref<Node> contentFitter;
  Event<> OnPrivacyButtonClick;
};

/// Opened for GuiState::AdSettings. Both answers only close it: the consent itself is the consent platform's form.
class AdSettingsController final : public Controller<AdSettingsView, AdSettingsModel> {
 public:
  static void Describe(Type<AdSettingsController>& type);

  void Initialize() override;
  void AddHandlers() override;

  void EnableAdConsent();
  void DisableAdConsent();
  /// Opens the ad network's privacy page; a failing opener is logged.
  void OpenPrivacyPolicy();
};

}  // namespace tessarel
