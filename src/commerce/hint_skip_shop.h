// The shop and the hint and skip shop: the store's products, Zennets for a rewarded video, restore, and (in the hint
// and skip shop) a free hint or skip for a video.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commerce/iap_manager.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AsyncProcessPopupController;
class DelayedView;
struct PurchaseInfo;

class ShopModel final : public BaseModel {
 public:
  static constexpr std::string_view OstrelsChoicePrice = "OstrelsChoicePrice";
  static constexpr std::string_view ZennetPoints500Price = "ZennetPoints500Price";
  static constexpr std::string_view RemoveAdsPrice = "RemoveAdsPrice";
  static constexpr std::string_view UltimoPackPrice = "UltimoPackPrice";
  static constexpr std::string_view ProdigyPowerPrice = "ProdigyPowerPrice";
  static constexpr std::string_view ShopRewardedGift = "ShopRewardedGift";
  static constexpr std::string_view IsRemoveAdsBought = "IsRemoveAdsBought";
  static constexpr std::string_view IsWeeklyBought = "IsWeeklyBought";

  /// Which of the two character packs and the two Zadiro packs the shop sells.
  PurchaseType ActiveOstrelsChoiceItem = PurchaseType::OstrelsChoiceNC;
  PurchaseType ActiveUltimoPackItem = PurchaseType::UltimoPackNC;

 protected:
  void Initialize() override;
};

/// Buttons, price texts and the purchase popups; every one is optional, so a layout leaves out what it does not show.
/// A button that is shown but no longer sells shows its child "Owned" (when it has one) in place of its child "Price".
class ShopView final : public EmptyView<ShopModel> {
 public:
  static void Describe(Type<ShopView>& type);
  ShopView();

  /// Interactable or not, with the owned mark to say why.
  static void SetSelling(const Ref<ui::Button>& button, bool selling);
  /// Moves the rows that follow `button` up into its place, so that a product owned at the first display leaves no
  /// hole in the list.
  static void CloseUpAfter(const Ref<ui::Button>& button);

  Ref<ui::Button> ostrelsChoiceButton;
  Ref<ui::Button> rewardedButton;
  Ref<ui::Button> zennetPointsButton;
  Ref<ui::Button> removeAdsButton;
  Ref<ui::Button> ultimoPackButton;
  Ref<ui::Button> prodigyPowerButton;
  Ref<ui::Button> restoreButton;
  Ref<ui::Button> vipButton;
  Ref<ui::Button> backButton;
  Ref<ui::Label> OstrelsChoicePriceText;
  Ref<ui::Label> RewardedGiftText;
  Ref<ui::Label> ZennetPointsPriceText;
  Ref<ui::Label> RemoveAdsPriceText;
  Ref<ui::Label> UltimoPackPriceText;
  Ref<ui::Label> ProdigyPowerPriceText;
  Ref<ui::Label> GetFreeHintText;
  Ref<ui::Label> GetFreeSkipText;
  Ref<AsyncProcessPopupController> asyncPopupController;

  Event<> OnOstrelChoiceButtonClick;
  Event<> OnRewardedButtonClick;
  Event<> OnZennetPointsButtonClick;
  Event<> OnRemoveAdsButtonClick;
  Event<> OnUltimoPackButtonClick;
  Event<> OnProdigyButtonClick;
  Event<> OnRestoreButtonClick;
  Event<> OnBackButtonClick;
};

/// The shop. Set up once; its first start reads the prices and the owned products, so a product owned by then has no
/// button, while one bought with the shop open keeps a button that no longer sells. Later openings reuse it.
class ShopController : public Controller<ShopView, ShopModel> {
 public:
  static void Describe(Type<ShopController>& type);

  void AddHandlers() override;
  /// Leaves the screen.
  virtual void OnNoThanksButtonClick();

  bool isInitialized = false;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The first start: remote gift, the packs on sale, prices, owned products.
  virtual void FirstStart();
  void RefreshBoughtFlags();

 private:
  void OnRewarded();
  void OnRemoveAds();
  void OnOstrelsChoice();
  void OnZennetPoints();
  void OnUltimoPack();
  void OnProdigy();
  void OnRestore();
  void Purchase(PurchaseType type);
  void OnPurchase(const PurchaseInfo& info);
  void OnRestoreSuccess();
  void OnBack() { OnNoThanksButtonClick(); }

  void OnPrice(const Ref<ui::Label>& label, const ModelValue& value);
  void OnOstrelsChoicePrice(bool, const ModelValue& value);
  void OnZennetPointsPrice(bool, const ModelValue& value);
  void OnRemoveAdsPrice(bool, const ModelValue& value);
  void OnUltimoPackPrice(bool, const ModelValue& value);
  void OnProdigyPowerPrice(bool, const ModelValue& value);
  void OnShopRewardedGift(bool, const ModelValue& value);
  void OnRemoveAdsBought(bool, const ModelValue& value);
  void OnWeeklyBought(bool, const ModelValue& value);
};

/// The shop opened when a hint or a skip cannot be paid for: besides the shop, a free hint or skip for a rewarded
/// video. The opener's callback hears true after a watched video and false when the player leaves; the opener grants
/// the hint or skip. Remote "shopBeforeRewardedAd" puts the shop first, with a way back to the free offer.
class HintSkipShopController final : public ShopController {
 public:
  static void Describe(Type<HintSkipShopController>& type);
  static constexpr float NoThanksDelay = 3;
  static constexpr float BackToRewardDuration = 1;

  /// Shows the free-hint (or free-skip) caption and keeps the callback.
  void Initialize(bool isHint, std::function<void(bool)> rewardedCallback);
  using ShopController::Initialize;

  void Open() override;
  void OnNoThanksButtonClick() override;

  Ref<ui::Button> hintSkipShopRewardedButton;
  Ref<DelayedView> noThanksButtonView;
  Ref<ui::Button> noThanksButton;
  Ref<ui::Button> exitButton;
  Ref<Node> shopPanel;
  Ref<Node> rewardContainer;
  float shopPanelDefaultPosition = 248;

 protected:
  void FirstStart() override;

 private:
  void ShopFirstLayout();
  void RewardFirstLayout();
  void BackToRewardLayout();
  void OpenNoThanksLater();
  void OnHintSkipRewarded();

  std::function<void(bool)> rewardedCallback;
  bool firstStarted_ = false;
};

}  // namespace tessarel
