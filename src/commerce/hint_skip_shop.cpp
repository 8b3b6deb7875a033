/*
 * Runs the shop screen and its hint and skip variant on one shared model and view. Taps leave the
 * view as events; the controller answers them by buying through IapManager, playing a rewarded ad
 * or changing the screen. Results come back through IapManager's static events or the ad
 * callbacks, and the controller writes them to the model, whose subscriptions update labels and
 * buttons. FirstStart has to write the owned flags before it sets isInitialized, because the flag
 * handlers hide an owned product before that point and mark it as owned after it. The variant adds
 * two layouts and reports its outcome to a stored callback before it closes.
 */
#include "commerce/hint_skip_shop.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "commerce/async_process_popup_controller.h"
#include "core/logging/extensions.h"
#include "core/runtime/game_runtime.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/message_boxes.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(ShopView);
TESSAREL_REGISTER(ShopController);
TESSAREL_REGISTER(HintSkipShopController);
TESSAREL_SCREEN(GuiState::Shop, ShopController, GuiOpening::CloseTopPush);
TESSAREL_SCREEN(GuiState::HintShop, HintSkipShopController, GuiOpening::CloseTopPush);

namespace {

// Null while no runtime is attached. Each caller tests the result, then skips the store call or
// uses a fixed price.
IapManager* Iap() { return GameRuntime::IsAttached() ? IapManager::Instance() : nullptr; }

// Gives null unless the runtime is attached and the profile reports ready, so a caller never adds
// coins to a profile that is still loading.
ProfileManager* ReadyProfile() {
  if (!GameRuntime::IsAttached()) return nullptr;
  ProfileManager* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile : nullptr;
}

// Takes one of two routes. With an ads manager both callbacks are handed to it; without one onFail
// runs at once, before this returns, and onSuccess is dropped. An empty onFail is tolerated on the
// second route.
void WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from) {
  if (AdsManager* ads = GameRuntime::IsAttached() ? AdsManager::Instance() : nullptr) {
    ads->WatchRewarded(std::move(onSuccess), std::move(onFail), from);
  } else if (onFail) {
    onFail();
  }
}

/// The display price; the remote default while no purchase integration runs.
std::string PriceOf(PurchaseType type) {
  // The fallback below does not depend on the type, so a pack and the membership show the same
  // text while Iap() gives null.
  if (IapManager* iap = Iap()) return iap->GetPriceInfo(type);
  return "$2.99";
}

// An empty reference is ignored, here and in the next two helpers, so handlers need not know which
// buttons the layout has.
void Show(const Ref<ui::Button>& button, bool shown) {
  if (button) button->node().SetActive(shown);
}

void SetInteractable(const Ref<ui::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// The owner's life token is registered along with the handler, because the handlers passed in this
// file capture a bare this.
void Connect(const Ref<ui::Button>& button, const Component& owner, std::function<void()> handler) {
  if (button) button->clicked.Add(owner.LifeToken(), std::move(handler));
}

// Scales x and y alike and keeps z at 1, so a target of 0 ends at (0, 0, 1), the same hidden scale
// the layouts set directly. The getter and setter hold a bare Node pointer, so the caller has to
// give the tween an owner, as BackToRewardLayout does.
std::shared_ptr<motion::Tween> ScaleTo(Node& node, float scale, float duration) {
  Node* n = &node;
  return motion::To<glm::vec3>([n] { return n->localScale(); }, [n](const glm::vec3& s) { n->SetLocalScale(s); },
                               glm::vec3(scale, scale, 1), duration);
}

std::shared_ptr<motion::Tween> MoveYTo(Node& node, float y, float duration) {
  Node* n = &node;
  // The x and z of the target are read once, here. From (10, 0, 0) with y = 248 the tween ends at
  // (10, 248, 0).
  const glm::vec3 from = n->localPosition();
  return motion::To<glm::vec3>([n] { return n->localPosition(); }, [n](const glm::vec3& p) { n->SetLocalPosition(p); },
                               glm::vec3(from.x, y, from.z), duration);
}

}  // namespace

// --- model and view
// ---------------------------------------------------------------------------------------------------

void ShopModel::Initialize() {
  // These prices only fill the labels until FirstStart replaces them with what PriceOf returns.
  Set(OstrelsChoicePrice, std::string("$3.99"));
  Set(ZennetPoints500Price, std::string("$1.99"));
  Set(RemoveAdsPrice, std::string("$2.99"));
  Set(UltimoPackPrice, std::string("$4.99"));
  Set(ProdigyPowerPrice, std::string("$4.99"));
  // FirstStart writes the gift again when the remote config reports in, so this first value may
  // still change.
  Set(ShopRewardedGift, RemoteConfigManager::FirebaseConfig().ShopRewardedGift);
  // Ownership is not looked up here. Both flags start as not bought and get their real state from
  // RefreshBoughtFlags.
  Set(IsRemoveAdsBought, false);
  Set(IsWeeklyBought, false);
}

void ShopView::Describe(Type<ShopView>& type) {
  type.Base<BaseView<>>();
  type.Field("ostrelsChoiceButton", &ShopView::ostrelsChoiceButton);
  type.Field("rewardedButton", &ShopView::rewardedButton);
  type.Field("zennetPointsButton", &ShopView::zennetPointsButton);
  type.Field("removeAdsButton", &ShopView::removeAdsButton);
  type.Field("ultimoPackButton", &ShopView::ultimoPackButton);
  type.Field("prodigyPowerButton", &ShopView::prodigyPowerButton);
  type.Field("restoreButton", &ShopView::restoreButton);
  type.Field("vipButton", &ShopView::vipButton);
  type.Field("backButton", &ShopView::backButton);
  type.Field("OstrelsChoicePriceText", &ShopView::OstrelsChoicePriceText);
  type.Field("RewardedGiftText", &ShopView::RewardedGiftText);
  type.Field("ZennetPointsPriceText", &ShopView::ZennetPointsPriceText);
  type.Field("RemoveAdsPriceText", &ShopView::RemoveAdsPriceText);
  type.Field("UltimoPackPriceText", &ShopView::UltimoPackPriceText);
  type.Field("ProdigyPowerPriceText", &ShopView::ProdigyPowerPriceText);
  type.Field("GetFreeHintText", &ShopView::GetFreeHintText);
  type.Field("GetFreeSkipText", &ShopView::GetFreeSkipText);
  type.Field("asyncPopupController", &ShopView::asyncPopupController);
}

ShopView::ShopView() {
  RelayTaps(ostrelsChoiceButton, OnOstrelChoiceButtonClick);
  RelayTaps(rewardedButton, OnRewardedButtonClick);
  RelayTaps(zennetPointsButton, OnZennetPointsButtonClick);
  RelayTaps(removeAdsButton, OnRemoveAdsButtonClick);
  RelayTaps(ultimoPackButton, OnUltimoPackButtonClick);
  RelayTaps(prodigyPowerButton, OnProdigyButtonClick);
  // The VIP button raises the same event as the prodigy power button, so OnProdigy answers both.
  RelayTaps(vipButton, OnProdigyButtonClick);
  RelayTaps(restoreButton, OnRestoreButtonClick);
  RelayTaps(backButton, OnBackButtonClick);
}

// "Owned" and "Price" are switched in opposite directions, so at most one of them is shown. A
// button without one of these children just skips that step.
void ShopView::SetSelling(const Ref<ui::Button>& button, bool selling) {
  if (!button) return;
  button->SetInteractable(selling);
  if (Node* owned = button->node().FindDescendant("Owned")) owned->SetActive(!selling);
  if (Node* price = button->node().FindDescendant("Price")) price->SetActive(selling);
}

// Shifts positions only: the row itself stays in the list and keeps its place, so hiding it is
// left to the caller. A button without a parent is ignored.
void ShopView::CloseUpAfter(const Ref<ui::Button>& button) {
  if (!button) return;
  const Node& row = button->node();
  Node* list = row.parent();
  if (!list) return;
  const auto index = static_cast<std::size_t>(row.SiblingIndex());
  // The last row has nothing below it to move, and the next line reads the sibling at index + 1.
  if (index + 1 >= list->ChildCount()) return;
  // The gap is measured to the next row only and applied to all rows below. With rows at y = -100,
  // -220 and -340, closing up the first gives a rise of 120 and moves the other two to -100 and
  // -220, keeping their spacing.
  const float rise = row.anchoredPosition().y - list->Child(index + 1).anchoredPosition().y;
  for (std::size_t i = index + 1; i < list->ChildCount(); ++i) {
    Node& below = list->Child(i);
    below.SetAnchoredPosition(below.anchoredPosition() + glm::vec2(0, rise));
  }
}

// --- the shop
// ---------------------------------------------------------------------------------------------------------

void ShopController::Describe(Type<ShopController>& type) { type.Base<Controller<ShopView>>(); }

void ShopController::AddHandlers() {
  // Without a view the taps are not connected, but the model subscriptions below are still made;
  // their handlers test View() themselves.
  if (ShopView* view = View()) {
    view->OnRewardedButtonClick.Add(this, &ShopController::OnRewarded);
    view->OnRemoveAdsButtonClick.Add(this, &ShopController::OnRemoveAds);
    view->OnOstrelChoiceButtonClick.Add(this, &ShopController::OnOstrelsChoice);
    view->OnZennetPointsButtonClick.Add(this, &ShopController::OnZennetPoints);
    view->OnUltimoPackButtonClick.Add(this, &ShopController::OnUltimoPack);
    view->OnProdigyButtonClick.Add(this, &ShopController::OnProdigy);
    view->OnRestoreButtonClick.Add(this, &ShopController::OnRestore);
    view->OnBackButtonClick.Add(this, &ShopController::OnBack);
  }
  using M = ShopModel;
  using CB = BaseModel::ModelCallback;
  Model().Subscribe(M::OstrelsChoicePrice, CB(this, &ShopController::OnOstrelsChoicePrice));
  Model().Subscribe(M::ZennetPoints500Price, CB(this, &ShopController::OnZennetPointsPrice));
  Model().Subscribe(M::RemoveAdsPrice, CB(this, &ShopController::OnRemoveAdsPrice));
  Model().Subscribe(M::UltimoPackPrice, CB(this, &ShopController::OnUltimoPackPrice));
  Model().Subscribe(M::ProdigyPowerPrice, CB(this, &ShopController::OnProdigyPowerPrice));
  Model().Subscribe(M::ShopRewardedGift, CB(this, &ShopController::OnShopRewardedGift));
  Model().Subscribe(M::IsRemoveAdsBought, CB(this, &ShopController::OnRemoveAdsBought));
  Model().Subscribe(M::IsWeeklyBought, CB(this, &ShopController::OnWeeklyBought));
}

// Both events are static and outlive this controller, so what is added here has to be taken off
// again in OnDisable.
void ShopController::OnEnable() {
  IapManager::OnPurchaseEvent().Add(Callback<const PurchaseInfo&>(this, &ShopController::OnPurchase));
  IapManager::OnRestoreSuccessEvent().Add(Callback<>(this, &ShopController::OnRestoreSuccess));
}

void ShopController::OnDisable() {
  // Removal works by building a callback from the same object and method as in OnEnable, so the
  // two pairs must stay in step.
  IapManager::OnPurchaseEvent().Remove(Callback<const PurchaseInfo&>(this, &ShopController::OnPurchase));
  IapManager::OnRestoreSuccessEvent().Remove(Callback<>(this, &ShopController::OnRestoreSuccess));
}

void ShopController::OnStart() { FirstStart(); }

void ShopController::FirstStart() {
  // The callback may run again once the config is ready, by which time the controller can be gone.
  // It therefore holds a weak life token and tests it before touching the model.
  RemoteConfigManager::NowAndWhenReady([life = std::weak_ptr<const void>(LifeToken()), this] {
    if (!life.expired())
      Model().Set(ShopModel::ShopRewardedGift, RemoteConfigManager::FirebaseConfig().ShopRewardedGift);
  });
  ShopModel& model = Model();
  // The packs on sale are chosen before any price is read, because two of the prices below are
  // looked up by these two fields.
  model.ActiveOstrelsChoiceItem = IapManager::ActiveOstrelsChoiceItem();
  model.ActiveUltimoPackItem = IapManager::ActiveUltimoPackItem();
  IapManager* iap = Iap();
  // IsPricesFetched stays false after a failed or partial fetch, so a later shop start tries
  // again. This has to come before the PriceOf calls, or they would return texts from before the
  // fetch.
  if (iap && !iap->IsPricesFetched) iap->FetchPrices("Shop");
  model.Set(ShopModel::ZennetPoints500Price, PriceOf(PurchaseType::ZennetPoints500));
  model.Set(ShopModel::ProdigyPowerPrice, PriceOf(PurchaseType::Weekly));
  model.Set(ShopModel::UltimoPackPrice, PriceOf(model.ActiveUltimoPackItem));
  model.Set(ShopModel::OstrelsChoicePrice, PriceOf(model.ActiveOstrelsChoiceItem));
  model.Set(ShopModel::RemoveAdsPrice, PriceOf(PurchaseType::RemoveAds));
  // Runs while isInitialized is still false, so a product already owned is removed from the list
  // instead of being marked as owned.
  RefreshBoughtFlags();
  // The membership offer counts every opening of a shop as the VIP button's.
  PremiumController::Origin = SubsOrigin::VipButton;
  // From here on a change of the owned flags means a change during the shop's life, and the flag
  // handlers keep the button visible.
  isInitialized = true;
}

// Reads ownership afresh from IapManager each time, so it can be called after a purchase, a
// restore or a tap on something already owned.
void ShopController::RefreshBoughtFlags() {
  Model().Set(ShopModel::IsRemoveAdsBought, IapManager::IsNoAdsActive());
  Model().Set(ShopModel::IsWeeklyBought, IapManager::IsSubscriptionActive());
}

void ShopController::OnNoThanksButtonClick() { UIManager::Finish(*this); }

void ShopController::OnRewarded() {
  Extensions::Info(*this, "Rewarded button click");
  WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        // The ad can outlast the screen, so the life token is tested before this is used.
        if (life.expired()) return;
        // The amount is read when the reward is granted, not when the button is tapped, so a
        // config value that arrived meanwhile counts.
        if (ProfileManager* profile = ReadyProfile()) profile->AddCoin(Model().Get<int>(ShopModel::ShopRewardedGift));
      },
      [] {}, RwType::Shop);
}

void ShopController::OnRemoveAds() {
  Extensions::Info(*this, "Remove Ads button click");
  // Ownership may have changed since the flags were last written. In that case the tap only
  // corrects the display and no purchase is started.
  if (IapManager::IsNoAdsActive()) {
    RefreshBoughtFlags();
    return;
  }
  Purchase(PurchaseType::RemoveAds);
}

void ShopController::OnOstrelsChoice() {
  Extensions::Info(*this, "Zennets Choice button click");
  // The item is the one FirstStart chose, or the one OnPurchase switched to after a sale.
  Purchase(Model().ActiveOstrelsChoiceItem);
}

void ShopController::OnZennetPoints() {
  Extensions::Info(*this, "Zennet Points button click");
  Purchase(PurchaseType::ZennetPoints500);
}

void ShopController::OnUltimoPack() {
  Extensions::Info(*this, "Zadiro Pack button click");
  Purchase(Model().ActiveUltimoPackItem);
}

void ShopController::OnProdigy() {
  Extensions::Info(*this, "VIP button click");
  // A running subscription is not offered again; the tap only brings the buttons up to date.
  if (IapManager::IsSubscriptionActive()) {
    RefreshBoughtFlags();
    return;
  }
  // The membership is not bought here: the tap opens the premium screen instead of calling
  // Purchase.
  if (UIManager* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Premium, HeadGuiState::None);
}

void ShopController::OnRestore() {
  Extensions::Info(*this, "Restore button click");
  // A null popup controller is passed when the view is missing or has none, and TryRestore accepts
  // that.
  if (IapManager* iap = Iap()) iap->TryRestore(View() ? View()->asyncPopupController.Get() : nullptr);
}

void ShopController::Purchase(PurchaseType type) {
  if (IapManager* iap = Iap()) iap->TryPurchase(type, View() ? View()->asyncPopupController.Get() : nullptr);
}

// Arrives after IapManager has raised its own state events, so the ownership read here already
// includes the purchase.
void ShopController::OnPurchase(const PurchaseInfo& info) {
  RefreshBoughtFlags();
  // A record without a product still refreshed the flags above, but names no pack to switch.
  if (!info.purchasedProduct) return;
  const PurchaseType type = IapManager::GetPurchaseType(info.purchasedProduct->Id());
  // The NC pack is sold first. Once it is bought the shop goes on with the plain one:
  // OstrelsChoiceNC gives way to OstrelsChoice, and the label gets that product's price. The same
  // rule holds for the Ultimo pack below.
  if (type == PurchaseType::OstrelsChoiceNC) {
    Model().ActiveOstrelsChoiceItem = PurchaseType::OstrelsChoice;
    Model().Set(ShopModel::OstrelsChoicePrice, PriceOf(PurchaseType::OstrelsChoice));
  } else if (type == PurchaseType::UltimoPackNC) {
    Model().ActiveUltimoPackItem = PurchaseType::UltimoPack;
    Model().Set(ShopModel::UltimoPackPrice, PriceOf(PurchaseType::UltimoPack));
  }
}

void ShopController::OnRestoreSuccess() { RefreshBoughtFlags(); }

void ShopController::OnPrice(const Ref<ui::Label>& label, const ModelValue& value) {
  // Labels are written through the right-to-left helper rather than directly, as are the other
  // texts set from the model.
  if (label) UtilityExtensions::CheckAndFixRTL(*label, value.As<std::string>());
}

void ShopController::OnOstrelsChoicePrice(bool, const ModelValue& value) {
  if (View()) OnPrice(View()->OstrelsChoicePriceText, value);
}
void ShopController::OnZennetPointsPrice(bool, const ModelValue& value) {
  if (View()) OnPrice(View()->ZennetPointsPriceText, value);
}
void ShopController::OnRemoveAdsPrice(bool, const ModelValue& value) {
  if (View()) OnPrice(View()->RemoveAdsPriceText, value);
}
void ShopController::OnUltimoPackPrice(bool, const ModelValue& value) {
  if (View()) OnPrice(View()->UltimoPackPriceText, value);
}
void ShopController::OnProdigyPowerPrice(bool, const ModelValue& value) {
  // The membership's price reads per week, as the store bills it.
  if (View() && View()->ProdigyPowerPriceText)
    UtilityExtensions::CheckAndFixRTL(*View()->ProdigyPowerPriceText,
                                      value.As<std::string>() + " / " + LocalizationManager::Get("Week", "Week"));
}

void ShopController::OnShopRewardedGift(bool, const ModelValue& value) {
  if (View() && View()->RewardedGiftText)
    UtilityExtensions::CheckAndFixRTL(*View()->RewardedGiftText, "+" + std::to_string(value.As<int>()));
}

void ShopController::OnRemoveAdsBought(bool, const ModelValue& value) {
  ShopView* view = View();
  if (!view) return;
  const bool bought = value.As<bool>();
  if (!isInitialized) {
    // The active test keeps the move from happening twice: after the first pass the button is
    // hidden, so another true leaves the rows where they are. For the same reason this has to come
    // before the button is hidden.
    if (bought && view->removeAdsButton && view->removeAdsButton->node().activeSelf())
      ShopView::CloseUpAfter(view->removeAdsButton);
    Show(view->removeAdsButton, !bought);
  } else {
    // A product bought with the shop open keeps its place, because pulling rows up under the
    // player's finger would move other buttons.
    Show(view->removeAdsButton, true);
    ShopView::SetSelling(view->removeAdsButton, !bought);
  }
}

void ShopController::OnWeeklyBought(bool, const ModelValue& value) {
  ShopView* view = View();
  if (!view) return;
  const bool bought = value.As<bool>();
  if (!isInitialized) {
    // Follows the same order as the remove-ads button: close the gap while the button is still
    // active, then hide it.
    if (bought && view->vipButton && view->vipButton->node().activeSelf()) ShopView::CloseUpAfter(view->vipButton);
    Show(view->vipButton, !bought);
  } else {
    Show(view->vipButton, true);
    ShopView::SetSelling(view->vipButton, !bought);
  }
  // The prodigy power button is never hidden here. It is marked as owned on the first display as
  // well as later.
  ShopView::SetSelling(view->prodigyPowerButton, !bought);
  SetInteractable(view->vipButton, !bought);
}

// --- the hint and skip shop
// -------------------------------------------------------------------------------------------

void HintSkipShopController::Describe(Type<HintSkipShopController>& type) {
  type.Base<ShopController>();
  type.Field("hintSkipShopRewardedButton", &HintSkipShopController::hintSkipShopRewardedButton);
  type.Field("noThanksButtonView", &HintSkipShopController::noThanksButtonView);
  type.Field("noThanksButton", &HintSkipShopController::noThanksButton);
  type.Field("exitButton", &HintSkipShopController::exitButton);
  type.Field("shopPanel", &HintSkipShopController::shopPanel);
  type.Field("rewardContainer", &HintSkipShopController::rewardContainer);
  type.Field("shopPanelDefaultPosition", &HintSkipShopController::shopPanelDefaultPosition);
}

void HintSkipShopController::Initialize(bool isHint, std::function<void(bool)> callback) {
  // Both exits read this callback, so it has to be stored before the player can watch the video or
  // leave. An empty one is allowed, since each exit tests it.
  rewardedCallback = std::move(callback);
  if (ShopView* view = View()) {
    // The two captions are exclusive: isHint shows the hint text and hides the skip text, and
    // false does the reverse.
    if (view->GetFreeHintText) view->GetFreeHintText->node().SetActive(isHint);
    if (view->GetFreeSkipText) view->GetFreeSkipText->node().SetActive(!isHint);
  }
}

void HintSkipShopController::Open() {
  ShopController::Open();
  // The layout is chosen at each opening, so state left by an earlier visit, such as a finished
  // return to the reward, is overwritten.
  if (RemoteConfigManager::AdmostConfig().shopBeforeRewardedAd) {
    ShopFirstLayout();
  } else {
    RewardFirstLayout();
  }
}

// Hides the free offer by scaling it to zero in x and y rather than by deactivating it, so
// BackToRewardLayout can grow it back. The exit button is visible because it is the way to that
// offer.
void HintSkipShopController::ShopFirstLayout() {
  if (shopPanel) shopPanel->SetLocalPosition({0, 0, 0});
  if (exitButton) exitButton->node().SetLocalScale({1, 1, 1});
  if (rewardContainer) rewardContainer->SetLocalScale({0, 0, 1});
}

// The opposite arrangement: the shop panel is moved to y = shopPanelDefaultPosition (248 unless
// set otherwise), the offer is at full size and the exit button is scaled away.
void HintSkipShopController::RewardFirstLayout() {
  if (shopPanel) shopPanel->SetLocalPosition({0, shopPanelDefaultPosition, 0});
  if (exitButton) exitButton->node().SetLocalScale({0, 0, 1});
  if (rewardContainer) rewardContainer->SetLocalScale({1, 1, 1});
  OpenNoThanksLater();
}

void HintSkipShopController::OpenNoThanksLater() {
  if (!noThanksButtonView) return;
  // Resetting first lets the delayed view start over when it was already opened during this visit
  // or an earlier one.
  noThanksButtonView->ResetView();
  noThanksButtonView->Open(NoThanksDelay);
}

// Animates to the same end state RewardFirstLayout sets at once. The two have to agree on
// positions and scales, or the screen would differ by the way it was reached.
void HintSkipShopController::BackToRewardLayout() {
  auto& tweens = Tweens(scene());
  const auto play = [&](std::shared_ptr<motion::Tween> tween) {
    // The tweens act on bare node pointers, so each one is tied to this controller's life token
    // before it is played.
    tween->SetOwner(LifeToken());
    tweens.Play(std::move(tween));
  };
  if (shopPanel) play(MoveYTo(*shopPanel, shopPanelDefaultPosition, BackToRewardDuration));
  if (exitButton) play(ScaleTo(exitButton->node(), 0, BackToRewardDuration));
  if (rewardContainer) play(ScaleTo(*rewardContainer, 1, BackToRewardDuration));
  // The delay for the no-thanks button starts together with the tweens, not after them: with a
  // delay of 3 and tweens of 1, it runs on for 2 after the layout has settled.
  OpenNoThanksLater();
}

void HintSkipShopController::FirstStart() {
  ShopController::FirstStart();
  // The base part may run again, but the connections below are made once; a second set would call
  // the reward and leave handlers twice for one tap.
  if (firstStarted_) return;
  firstStarted_ = true;
  Connect(hintSkipShopRewardedButton, *this, [this] { OnHintSkipRewarded(); });
  Connect(noThanksButton, *this, [this] { OnNoThanksButtonClick(); });
  Connect(exitButton, *this, [this] { BackToRewardLayout(); });
}

void HintSkipShopController::OnHintSkipRewarded() {
  WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (life.expired()) return;
        // The callback is copied before the call, so it stays alive even if the opener stores a
        // new one while it runs. It is told before the screen is finished.
        if (auto callback = rewardedCallback) callback(true);
        UIManager::Finish(*this);
      },
      [] {}, RwType::HintSkipShop);
}

// The base class sends the back button here too, so leaving by either button reports false to the
// opener.
void HintSkipShopController::OnNoThanksButtonClick() {
  if (auto callback = rewardedCallback) callback(false);
  UIManager::Finish(*this);
}

}  // namespace tessarel
