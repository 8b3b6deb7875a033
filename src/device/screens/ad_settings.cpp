/*
 * Shows the ad-privacy popup and closes it on either answer. A tap on the link is relayed by the
 * view as OnPrivacyButtonClick; the controller subscribes to that event in AddHandlers and opens
 * the page.
 */
#include "device/screens/ad_settings.h"

#include <exception>

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/logging/logger.h"
#include "device/links/data_consent_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "sdk/links.h"

namespace tessarel {

TESSAREL_REGISTER(AdSettingsView);
TESSAREL_REGISTER(AdSettingsController);
TESSAREL_SCREEN(GuiState::AdSettings, AdSettingsController, GuiOpening::PushUnmount);

void AdSettingsView::Describe(Type<AdSettingsView>& type) {
  type.Base<BaseView<>>();
  type.Field("privacyPolicyLink", &AdSettingsView::privacyPolicyLink);
  type.Field("titleText", &AdSettingsView::titleText);
  type.Field("paragraphText1", &AdSettingsView::paragraphText1);
  type.Field("paragraphText2", &AdSettingsView::paragraphText2);
  type.Field("buttonText", &AdSettingsView::buttonText);
  type.Field("yesText", &AdSettingsView::yesText);
  type.Field("noText", &AdSettingsView::noText);
  type.Field("contentFitter", &AdSettingsView::contentFitter);
}

AdSettingsView::AdSettingsView() { RelayTaps(privacyPolicyLink, OnPrivacyButtonClick); }

void AdSettingsController::Describe(Type<AdSettingsController>& type) {
  type.Base<Controller<AdSettingsView>>();
  type.Operation("EnableAdConsent", &AdSettingsController::EnableAdConsent);
  type.Operation("DisableAdConsent", &AdSettingsController::DisableAdConsent);
}

// Switches the title and the link on explicitly, so they show whatever state the template left
// them in. Each is optional and skipped when not set.
void AdSettingsController::Initialize() {
  Controller::Initialize();
  if (AdSettingsView* view = View()) {
    if (view->titleText) view->titleText->node().SetActive(true);
    if (view->privacyPolicyLink) view->privacyPolicyLink->node().SetActive(true);
  }
}

void AdSettingsController::AddHandlers() {
  if (AdSettingsView* view = View()) view->OnPrivacyButtonClick.Add(this, &AdSettingsController::OpenPrivacyPolicy);
}

void AdSettingsController::EnableAdConsent() { UIManager::Finish(*this); }

void AdSettingsController::DisableAdConsent() { UIManager::Finish(*this); }

void AdSettingsController::OpenPrivacyPolicy() {
  // Looking up the address and opening it are both guarded, so a standard exception from either is
  // logged under the controller's name and the popup stays open for an answer.
  try {
    sdk::Links().OpenUrl(DataConsentManager::AdNetworkPrivacyPage());
  } catch (const std::exception& e) {
    Logging::GetLogger("AdSettingsController").Error(e.what());
  }
}

}  // namespace tessarel
