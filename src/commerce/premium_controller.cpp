/*
 * Runs the membership screen: the controller picks one page design, instantiates it under the
 * view's root and connects the page's button events to purchasing, restoring, the legal pages and
 * closing. The page fills in its own price texts and arranges its perks once the remote
 * configuration is ready. A purchase request goes out through IapManager, but its outcome comes
 * back separately through the static purchase event, which the controller listens to between
 * OnEnable and OnDisable. Delivery of the weekly product closes the screen.
 */
#include "commerce/premium_controller.h"

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "commerce/async_process_popup_controller.h"
#include "commerce/iap_manager.h"
#include "core/logging/extensions.h"
#include "device/links/data_consent_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/platform/random.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(PremiumView);
TESSAREL_REGISTER(PremiumContentController);
TESSAREL_REGISTER(PremiumController);
TESSAREL_SCREEN(GuiState::Premium, PremiumController, GuiOpening::CloseTopPush);

std::string_view SubsOriginTag(SubsOrigin origin) {
  switch (origin) {
    case SubsOrigin::SkipButton:
      return "subs_from_skip";
    case SubsOrigin::HintButton:
      return "subs_from_hint";
    case SubsOrigin::LevelUpButton:
      return "subs_from_level_up";
    // The VIP button has no tag of its own and shares the menu tag, which is also the result for a
    // value outside the enum.
    case SubsOrigin::VipButton:
      break;
  }
  return "subs_from_menu";
}

std::string_view PremiumDesignTag(PremiumDesign design) {
  return design == PremiumDesign::Yellow ? "premium_yellow" : "premium_purple";
}

// --- view ---------------------------------------------------------------------------------------------------------

void PremiumView::Describe(Type<PremiumView>& type) {
  type.Base<BaseView<>>();
  type.Field("asyncPopupController", &PremiumView::asyncPopupController);
  type.Field("rootTransform", &PremiumView::rootTransform);
}

// Falls back to ContentRoot when no separate root is assigned. The result can still be null, which
// PremiumController::Initialize checks.
Node* PremiumView::RootTransform() const { return rootTransform ? rootTransform.Get() : ContentRoot.Get(); }

// --- a page design ------------------------------------------------------------------------------------------------

void PremiumContentController::Describe(Type<PremiumContentController>& type) {
  type.Field("PriceText", &PremiumContentController::PriceText);
  type.Field("DisclaimerText", &PremiumContentController::DisclaimerText);
  type.Field("SubscribeButton", &PremiumContentController::SubscribeButton);
  type.Field("RestoreButton", &PremiumContentController::RestoreButton);
  type.Field("PrivacyPolicyButton", &PremiumContentController::PrivacyPolicyButton);
  type.Field("TermsOfServiceButton", &PremiumContentController::TermsOfServiceButton);
  type.Field("BackButton", &PremiumContentController::BackButton);
  type.Field("skipCostDecreaseInfo", &PremiumContentController::skipCostDecreaseInfo);
  type.Field("hintCostDecreaseInfo", &PremiumContentController::hintCostDecreaseInfo);
  type.Field("perks", &PremiumContentController::perks);
}

void PremiumContentController::OnCreate() {
  // Without a manager the labels keep their template text, but the buttons below are still
  // connected.
  if (auto* iap = IapManager::Instance()) {
    // The flag spares a new price request when an earlier one has already succeeded. The 3 passed
    // below is the number of free days shown in the price text.
    if (!iap->IsPricesFetched) iap->FetchPrices("Sub");
    if (PriceText) iap->SetFormattedFreeWeeklyPriceText(*PriceText, 3);
    if (DisclaimerText) UtilityExtensions::CheckAndFixRTL(*DisclaimerText, iap->GetWeeklyDisclaimerText());
  }
  if (SubscribeButton) SubscribeButton->clicked.Add(this, &PremiumContentController::SubscribeClicked);
  if (RestoreButton) RestoreButton->clicked.Add(this, &PremiumContentController::RestoreClicked);
  if (PrivacyPolicyButton) PrivacyPolicyButton->clicked.Add(this, &PremiumContentController::PrivacyClicked);
  if (TermsOfServiceButton) TermsOfServiceButton->clicked.Add(this, &PremiumContentController::TermsClicked);
  if (BackButton) BackButton->clicked.Add(this, &PremiumContentController::BackClicked);
  // The original positions are recorded before PlacePerks moves anything, because it hands out
  // these places again from the first one on.
  for (const auto& perk : perks)
    if (perk) perkPlaces_.push_back(perk->anchoredPosition());
  // The callback may run at once or after this page is gone. The weak life token is therefore
  // checked before any member is touched.
  RemoteConfigManager::NowAndWhenReady([life = std::weak_ptr<const void>(LifeToken()), this] {
    if (life.expired()) return;
    const AdmostRemoteConfig& remote = RemoteConfigManager::AdmostConfig();
    // Both helpers must receive their versions before they are queried below, since the answers
    // decide which cost hints are visible.
    skipVariantHelper.SkipVersionConfig(remote.skipButtonVersion);
    hintVariantHelper.HintVersionConfig(remote.hintButtonVersion);
    if (skipCostDecreaseInfo) skipCostDecreaseInfo->SetActive(!skipVariantHelper.IsSkipRvEnabledWithNoCondition());
    if (hintCostDecreaseInfo) hintCostDecreaseInfo->SetActive(!hintVariantHelper.IsHintRvEnabledWithNoCondition());
    // Comes after the SetActive calls because the layout depends on which perks are active.
    PlacePerks();
  });
}

// Closes the gaps left by hidden perks: with three places and the second perk inactive, the third
// perk moves into the second place. Inactive perks are not moved and use up no place.
void PremiumContentController::PlacePerks() {
  std::size_t place = 0;
  for (const auto& perk : perks) {
    if (!perk || !perk->activeSelf() || place >= perkPlaces_.size()) continue;
    perk->SetAnchoredPosition(perkPlaces_[place++]);
  }
}

// --- controller ---------------------------------------------------------------------------------------------------

void PremiumController::Describe(Type<PremiumController>& type) {
  type.Base<Controller<PremiumView>>();
  type.Field("PremiumPageVariants", &PremiumController::PremiumPageVariants);
}

// Index 1 is reported as yellow and any other index as purple, so the second entry of
// PremiumPageVariants has to be the yellow page for the purchase tag to match what the player saw.
PremiumDesign PremiumController::Design() {
  return _activeContentPageIndex == 1 ? PremiumDesign::Yellow : PremiumDesign::Purple;
}

void PremiumController::Initialize() {
  Controller::Initialize();
  const int count = static_cast<int>(PremiumPageVariants.size());
  // Returning here also keeps the modulo below from dividing by zero.
  if (count == 0) {
    Extensions::Error(*this, "The premium screen has no page designs");
    return;
  }
  // A negative index means that no design has been chosen yet, so the first pick is random. After
  // that the designs take turns: with two pages, index 1 is followed by (1 + 1) % 2 = 0.
  if (_activeContentPageIndex < 0) {
    _activeContentPageIndex = GlobalRandom().Range(0, count);
  } else {
    _activeContentPageIndex = (_activeContentPageIndex + 1) % count;
  }
  PremiumView* view = View();
  Node* root = view ? view->RootTransform() : nullptr;
  if (!root) return;
  Node& page =
      root->Adopt(TemplateLibrary::Instance().Instantiate(scene(), PremiumPageVariants[_activeContentPageIndex]));
  page.SetAnchoredPosition(glm::vec2(0));
  _activeContentPage = page.Get<PremiumContentController>();
  if (!_activeContentPage) {
    Extensions::Error(*this, "A premium page design has no PremiumContentController");
    return;
  }
  _activeContentPage->OnSubscribeButtonClick.Add(this, &PremiumController::Subscribe);
  _activeContentPage->OnRestoreButtonClick.Add(this, &PremiumController::Restore);
  // These two handlers capture nothing, so they are tied to the controller's life token instead of
  // to a method of this object.
  _activeContentPage->OnPrivacyPolicyButtonClick.Add(LifeToken(), [] { DataConsentManager::OpenPrivacyPolicy(); });
  _activeContentPage->OnTermsOfServiceButtonClick.Add(LifeToken(), [] { DataConsentManager::OpenTermsOfServices(); });
  _activeContentPage->OnBackButtonClick.Add(this, &PremiumController::Back);
}

void PremiumController::OnEnable() {
  IapManager::OnPurchaseEvent().Add(Callback<const PurchaseInfo&>(this, &PremiumController::OnPurchase));
}

void PremiumController::OnDisable() {
  // The event is static and outlives the screen. Removal passes a callback built from the same
  // object and method as in OnEnable, so the two lines have to change together.
  IapManager::OnPurchaseEvent().Remove(Callback<const PurchaseInfo&>(this, &PremiumController::OnPurchase));
}

void PremiumController::Subscribe() {
  Extensions::Info(*this, "Subscribe button click");
  IapManager* iap = IapManager::Instance();
  if (!iap) return;
  PremiumView* view = View();
  // The tags record the shop, the button that led here and the page design. IapManager adds the
  // product's default tag itself. The return value is not needed, as the screen closes only in
  // OnPurchase.
  iap->TryPurchase(PurchaseType::Weekly, view ? view->asyncPopupController.Get() : nullptr,
                   {"subs_from_shop", std::string(SubsOriginTag(Origin)), std::string(PremiumDesignTag(Design()))});
}

void PremiumController::Restore() {
  Extensions::Info(*this, "Restore button click");
  PremiumView* view = View();
  // Nothing is closed here: a restored weekly product also arrives through the purchase event, and
  // OnPurchase then finishes the screen.
  if (auto* iap = IapManager::Instance()) iap->TryRestore(view ? view->asyncPopupController.Get() : nullptr);
}

void PremiumController::Back() { UIManager::Finish(*this); }

void PremiumController::OnPurchase(const PurchaseInfo& info) {
  // The event reports deliveries of every product and may carry none, so the null check comes
  // first and other products leave the screen open.
  if (!info.purchasedProduct || info.purchasedProduct->Id() != IapItems::WeeklyIdentifier) return;
  UIManager::Finish(*this);
}

}  // namespace tessarel
