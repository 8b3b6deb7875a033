/*
 * Runs the timed purchase offer screen. Setting the offer in the model makes the controller choose
 * a card template, which the view instantiates and whose clicks it relays back. The countdown
 * starts when the view has finished opening and writes each second to the model, from where it
 * reaches the timer text. The close button, the end of the countdown and the delivery of the
 * offered product all lead to one closing method, which finishes the screen and runs the caller's
 * callback a single time.
 */
#include "commerce/conditional_iap_offer.h"

#include <fmt/format.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "commerce/async_process_popup_controller.h"
#include "commerce/iap_manager.h"
#include "core/logging/extensions.h"
#include "device/audio/audio_manager.h"
#include "engine/platform/log.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(IapOfferController);
TESSAREL_REGISTER(ConditionalIapOfferView);
TESSAREL_REGISTER(ConditionalIapOfferController);
TESSAREL_SCREEN(GuiState::IapOffer, ConditionalIapOfferController, GuiOpening::PushUnmount);

// --- model --------------------------------------------------------------------------------------------------------

void ConditionalIapOfferModel::Initialize() {
  // None stands for no offer chosen yet. OnIapType skips the initial delivery, so this value
  // builds no card and logs no error.
  Set(IapType, static_cast<int>(OfferType::None));
  Set(DiscountPercentage, RemoteConfigManager::FirebaseConfig().ConditionalOfferDiscountPercentage);
  // Only a starting value for the display; Countdown overwrites it with the configured duration as
  // soon as it runs.
  Set(Timer, 30);
  Set(IsDiscountActive, true);
}

// --- the card -----------------------------------------------------------------------------------------------------

void IapOfferController::Describe(Type<IapOfferController>& type) {
  type.Field("closeButton", &IapOfferController::closeButton);
  type.Field("buyButton", &IapOfferController::buyButton);
  type.Field("fullPriceText", &IapOfferController::fullPriceText);
  type.Field("discountPriceText", &IapOfferController::discountPriceText);
  type.Field("defaultPurchaseType", &IapOfferController::defaultPurchaseType);
  type.Field("discountPurchaseType", &IapOfferController::discountPurchaseType);
}

void IapOfferController::OnCreate() {
  if (closeButton) closeButton->clicked.Add(this, &IapOfferController::CloseClicked);
  if (buyButton) buyButton->clicked.Add(this, &IapOfferController::BuyClicked);
  // Prices are filled in once, when the card is made. Without a purchase manager the texts keep
  // what the template holds.
  if (auto* iap = IapManager::Instance()) {
    if (fullPriceText) fullPriceText->SetText(iap->GetPriceInfo(defaultPurchaseType));
    if (discountPriceText) discountPriceText->SetText(iap->GetPriceInfo(discountPurchaseType));
  }
  handle.Stop();
  handle =
      Run(ShowCloseButtonLater(static_cast<float>(RemoteConfigManager::FirebaseConfig().IapOfferCloseButtonDelay)));
}

// Keeps the close button hidden for the configured number of seconds. The reference is tested
// again after the wait because the button may have gone in the meantime.
Routine IapOfferController::ShowCloseButtonLater(float delay) {
  if (closeButton) closeButton->node().SetActive(false);
  co_await Seconds(delay);
  if (closeButton) closeButton->node().SetActive(true);
}

// --- view ---------------------------------------------------------------------------------------------------------

void ConditionalIapOfferView::Describe(Type<ConditionalIapOfferView>& type) {
  type.Base<BaseView<>>();
  type.Field("discountText", &ConditionalIapOfferView::discountText);
  type.Field("timerText", &ConditionalIapOfferView::timerText);
  type.Field("iapOfferHolder", &ConditionalIapOfferView::iapOfferHolder);
  type.Field("discountPanel", &ConditionalIapOfferView::discountPanel);
  type.Field("asyncPopupController", &ConditionalIapOfferView::asyncPopupController);
}

void ConditionalIapOfferView::Open() {
  // Opening again during the delay starts the delay afresh, so the view does not open twice.
  openDelay_.Stop();
  openDelay_ = Run(OpenLater());
}

Routine ConditionalIapOfferView::OpenLater() {
  co_await Seconds(OpenDelay);
  // Calls the base version on purpose: this class's own Open would only start the delay again.
  EmptyView::Open();
}

// Replaces the card in the holder, so at most one is connected at a time. The old card loses its
// listeners before it is destroyed and can no longer report clicks to this view.
void ConditionalIapOfferView::InstantiateOffer(const std::string& cardTemplate) {
  if (IapOfferController* card = iapOffer.Get()) {
    card->OnCloseButtonClick.Clear();
    card->OnBuyButtonClick.Clear();
    card->node().Destroy();
    // Cleared here because the method may return just below without a holder, and the reference
    // must not keep naming the destroyed card.
    iapOffer = nullptr;
  }
  if (!iapOfferHolder) return;
  Node& shown = iapOfferHolder->Adopt(TemplateLibrary::Instance().Instantiate(scene(), cardTemplate));
  iapOffer = shown.Get<IapOfferController>();
  // The template has to carry an IapOfferController on its top node. Otherwise the node stays in
  // the holder, but no click from it is connected.
  if (!iapOffer) {
    Log(LogSeverity::Exception, "NullReferenceException: Iap Offer Controller is not present in original object.");
    return;
  }
  // The card knows nothing of the controller: its clicks go to the view, which has events of its
  // own that the controller listens to.
  iapOffer->OnCloseButtonClick.Add(this, &ConditionalIapOfferView::CloseClicked);
  iapOffer->OnBuyButtonClick.Add(this, &ConditionalIapOfferView::BuyClicked);
}

void ConditionalIapOfferView::SetDiscount(int percentage) {
  // A percentage of 50 is shown as "50%".
  if (discountText) discountText->SetText(fmt::format("{0}%", percentage));
}

void ConditionalIapOfferView::SetTimer(int seconds) {
  if (timerText) timerText->SetText(fmt::format("{0}s", seconds));
}

void ConditionalIapOfferView::SetDiscountPanelActive(bool active) {
  if (discountPanel) discountPanel->SetActive(active);
}

// --- controller ---------------------------------------------------------------------------------------------------

void ConditionalIapOfferController::Describe(Type<ConditionalIapOfferController>& type) {
  type.Base<Controller<ConditionalIapOfferView>>();
  type.Field("zennetPoints500Discounted", &ConditionalIapOfferController::zennetPoints500Discounted);
  type.Field("ostrelsChoiceDiscounted", &ConditionalIapOfferController::ostrelsChoiceDiscounted);
  type.Field("removeAdsDiscounted", &ConditionalIapOfferController::removeAdsDiscounted);
  type.Field("zennetPoints500", &ConditionalIapOfferController::zennetPoints500);
  type.Field("ostrelsChoice", &ConditionalIapOfferController::ostrelsChoice);
  type.Field("removeAds", &ConditionalIapOfferController::removeAds);
}

void ConditionalIapOfferController::Initialize() {
  Controller::Initialize();
  // Bound from the start: the offer set right after the screen opens must reach its card at once, before the
  // delayed open binds the view.
  Model().Bind();
}

void ConditionalIapOfferController::AddHandlers() {
  // From here on the screen is driven by the model: other methods set a value, and these callbacks
  // pass it to the view.
  Model().Subscribe(ConditionalIapOfferModel::IapType,
                    BaseModel::ModelCallback(this, &ConditionalIapOfferController::OnIapType));
  Model().Subscribe(ConditionalIapOfferModel::DiscountPercentage,
                    BaseModel::ModelCallback(this, &ConditionalIapOfferController::OnDiscount));
  Model().Subscribe(ConditionalIapOfferModel::Timer,
                    BaseModel::ModelCallback(this, &ConditionalIapOfferController::OnTimer));
  Model().Subscribe(ConditionalIapOfferModel::IsDiscountActive,
                    BaseModel::ModelCallback(this, &ConditionalIapOfferController::OnIsDiscountActive));
  if (ConditionalIapOfferView* view = View()) {
    view->OnBuyButtonClick.Add(this, &ConditionalIapOfferController::Buy);
    view->OnCloseButtonClick.Add(this, &ConditionalIapOfferController::CloseClicked);
    // Tied to the end of opening and not to Open, so the opening delay does not use up any of the
    // offer's time.
    view->OnOpenEnd.Add(this, &ConditionalIapOfferController::StartCountdown);
  }
}

void ConditionalIapOfferController::OnEnable() {
  // The purchase event is shared by the whole game, so the screen listens only while enabled.
  // OnDisable has to remove a callback built from the same object and method.
  IapManager::OnPurchaseEvent().Add(Callback<const PurchaseInfo&>(this, &ConditionalIapOfferController::OnPurchase));
}

void ConditionalIapOfferController::OnDisable() {
  IapManager::OnPurchaseEvent().Remove(Callback<const PurchaseInfo&>(this, &ConditionalIapOfferController::OnPurchase));
}

void ConditionalIapOfferController::Initialize(OfferType offer, std::function<void()> callback) {
  // Stored before the offer is set, because setting it triggers OnIapType and the screen should
  // have its callback by then.
  _callback = std::move(callback);
  Model().Set(ConditionalIapOfferModel::IapType, static_cast<int>(offer));
}

OfferType ConditionalIapOfferController::Offer() {
  return static_cast<OfferType>(Model().Get<int>(ConditionalIapOfferModel::IapType));
}

// Maps the offer to a card template and to whether the discount panel shows. RemoveAds picks
// removeAdsDiscounted with the panel on; RemoveAdsNoDiscount picks removeAds with the panel off.
void ConditionalIapOfferController::OnIapType(bool initial, const ModelValue& value) {
  // The first delivery only repeats the model's starting value, None, which would otherwise end in
  // the unsupported branch below.
  if (initial) return;
  const auto offer = static_cast<OfferType>(value.As<int>());
  const std::string* card = nullptr;
  bool discounted = true;
  switch (offer) {
    case OfferType::Zennets500:
      card = &zennetPoints500Discounted;
      break;
    case OfferType::OstrelsChoice:
      card = &ostrelsChoiceDiscounted;
      break;
    case OfferType::RemoveAds:
      card = &removeAdsDiscounted;
      break;
    case OfferType::RemoveAdsNoDiscount:
      card = &removeAds;
      discounted = false;
      break;
    case OfferType::Zennets500NoDiscount:
      card = &zennetPoints500;
      discounted = false;
      break;
    case OfferType::OstrelsChoiceNoDiscount:
      card = &ostrelsChoice;
      discounted = false;
      break;
    // Reached by None and by any offer without a card. `card` stays null, so the error is logged
    // and both the current card and the panel are left as they are.
    default:
      break;
  }
  if (!card) {
    Log(LogSeverity::Exception, fmt::format("NotSupportedException: {0} is not supported", EnumName(offer)));
    return;
  }
  if (ConditionalIapOfferView* view = View()) view->InstantiateOffer(*card);
  // Goes through the model instead of straight to the view; OnIsDiscountActive then shows or hides
  // the panel.
  Model().Set(ConditionalIapOfferModel::IsDiscountActive, discounted);
}

void ConditionalIapOfferController::OnDiscount(bool, const ModelValue& value) {
  if (ConditionalIapOfferView* view = View()) view->SetDiscount(value.As<int>());
}

void ConditionalIapOfferController::OnTimer(bool, const ModelValue& value) {
  if (ConditionalIapOfferView* view = View()) view->SetTimer(value.As<int>());
}

void ConditionalIapOfferController::OnIsDiscountActive(bool, const ModelValue& value) {
  if (ConditionalIapOfferView* view = View()) view->SetDiscountPanelActive(value.As<bool>());
}

void ConditionalIapOfferController::StartCountdown() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(ClipNames::Pop);
  // Ends a countdown left from an earlier opening, since two running at once would both write the
  // timer.
  handle.Stop();
  handle = Run(Countdown());
}

// Shows each value for one second, including 0. A duration of 3 shows 3, 2, 1, 0 and closes after
// about 4 seconds. As the test comes last, even a duration of 0 is shown for one second before the
// close.
Routine ConditionalIapOfferController::Countdown() {
  int t = RemoteConfigManager::FirebaseConfig().ConditionalOfferDuration;
  do {
    Model().Set(ConditionalIapOfferModel::Timer, t);
    co_await Seconds(1);
    --t;
  } while (t >= 0);
  CloseAndCallBack();
}

// Only starts the purchase and leaves the screen open with the countdown running; OnPurchase
// closes it once the product is delivered. The view's popups are handed along so that progress can
// be shown on this screen, or null when there is no view.
void ConditionalIapOfferController::Buy() {
  const PurchaseType purchase = PurchaseTypeExtensions::ToPurchase(Offer());
  ConditionalIapOfferView* view = View();
  if (auto* iap = IapManager::Instance())
    iap->TryPurchase(purchase, view ? view->asyncPopupController.Get() : nullptr, {});
  AnalyticsManager::OnAfterSplashSubscriptionRequest();
}

void ConditionalIapOfferController::CloseClicked() {
  // Stops the countdown first, so it writes no more timer values to a screen that is closing.
  handle.Stop();
  CloseAndCallBack();
}

void ConditionalIapOfferController::CloseAndCallBack() {
  // The countdown, the close button and a purchase can each get here; the first one wins and the
  // others return.
  if (closed_) return;
  closed_ = true;
  UIManager::Finish(*this);
  // The callback is moved out of the member before it is called, so it runs once and the member
  // holds nothing afterwards, even if the callback comes back into this object.
  if (auto callback = std::exchange(_callback, nullptr)) callback();
}

void ConditionalIapOfferController::OnPurchase(const PurchaseInfo& info) {
  // Ignores purchases that arrive after the close and events that carry no product.
  if (closed_ || !info.purchasedProduct) return;
  const PurchaseType offered = PurchaseTypeExtensions::ToPurchase(Offer());
  if (offered == PurchaseType::ZennetPoints500Offer || offered == PurchaseType::OstrelsChoiceOffer ||
      offered == PurchaseType::None)
    return;  // sold under no product id: no delivery can be of it
  // The event reports any purchase in the game, so the delivered id must equal that of the current
  // offer. Buying something else leaves the screen and its countdown untouched.
  if (info.purchasedProduct->Id() != PurchaseTypeExtensions::ToProductId(offered)) return;
  handle.Stop();
  CloseAndCallBack();
}

}  // namespace tessarel
