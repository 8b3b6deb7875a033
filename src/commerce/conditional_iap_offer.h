// The timed purchase offers: their countdowns, and the popup that shows one offer for a while.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/runtime/callback.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AsyncProcessPopupController;
struct PurchaseInfo;
/// The game's products (iap_manager.h).
enum class PurchaseType : std::int32_t;

enum class OfferType : std::int32_t {
  None = 0,
  Zennets500 = 1,
  OstrelsChoice = 2,
  RemoveAds = 3,
  RemoveAdsNoDiscount = 4,
  Zennets500NoDiscount = 5,
  OstrelsChoiceNoDiscount = 6,
};

/// The countdowns of the offers that fall due after a number of win pages, kept in the preferences so a started
/// countdown carries over to later runs. The first interstitial of a run may start one of the two remove-ads offers.
/// The level manager makes one per run. Main thread only.
class ConditionalIapOfferHelper {
 public:
  static constexpr int INTERS_COUNT_TO_TRIGGER_OFFER = 1;

  /// Listens for the first interstitial of the run.
  ConditionalIapOfferHelper();
  ~ConditionalIapOfferHelper();
  ConditionalIapOfferHelper(const ConditionalIapOfferHelper&) = delete;
  ConditionalIapOfferHelper& operator=(const ConditionalIapOfferHelper&) = delete;

  bool IsConditionalOfferEnabled() const;
  bool IsInterstitialOfferEnabled() const;
  bool IsEnabled() const;
  /// The remove-ads offer the first interstitial starts; None (logged) for a version other than 1 or 2.
  OfferType FirstInterstitialRemoveAdsOfferVariant() const;

  /// Counts every started offer down by one win; the offer now due, or None.
  OfferType OnLevelComplete();
  /// Starts or stops an offer's countdown; a running countdown is never lengthened. `from` names the trigger in the
  /// log.
  void SetOfferActive(OfferType offer, bool active, int countdown, const std::string& from);
  /// The first-interstitial trigger: fires once a run.
  void OnInterstitialShown();

  int IntersCountInSession = 0;

  /// The stored countdown and started flag of an offer with a countdown (offers 1 to 4).
  static int Countdown(OfferType offer);
  static bool IsStarted(OfferType offer);

 private:
  std::size_t listenerKey_ = 0;
  bool listening_ = false;
};

/// The timed offer popup's values.
class ConditionalIapOfferModel final : public BaseModel {
 public:
  static constexpr std::string_view IapType = "IapType";
  static constexpr std::string_view DiscountPercentage = "DiscountPercentage";
  static constexpr std::string_view Timer = "Timer";
  static constexpr std::string_view IsDiscountActive = "IsDiscountActive";

 protected:
  void Initialize() override;
};

/// One offer card: what it sells at full and at offer price, its buy button and its close button, which shows only
/// after a short delay. Every button and text is optional.
class IapOfferController final : public Component {
 public:
  static void Describe(Type<IapOfferController>& type);

  Ref<ui::Button> closeButton;
  Ref<ui::Button> buyButton;
  Ref<ui::Label> fullPriceText;
  Ref<ui::Label> discountPriceText;
  PurchaseType defaultPurchaseType{};
  PurchaseType discountPurchaseType{};

  Event<> OnCloseButtonClick;
  Event<> OnBuyButtonClick;

 protected:
  void OnCreate() override;

 private:
  void CloseClicked() { OnCloseButtonClick.Raise(); }
  void BuyClicked() { OnBuyButtonClick.Raise(); }
  Routine ShowCloseButtonLater(float delay);

  RoutineHandle handle;
};

/// The badge, the countdown, the place of the card and the purchase popups. It opens a second after it is asked to,
/// all at once.
class ConditionalIapOfferView final : public EmptyView<ConditionalIapOfferModel> {
 public:
  static void Describe(Type<ConditionalIapOfferView>& type);
  static constexpr float OpenDelay = 1.0f;

  void Open() override;
  /// Replaces the card by an instance of `cardTemplate`.
  void InstantiateOffer(const std::string& cardTemplate);
  void SetDiscount(int percentage);
  void SetTimer(int seconds);
  void SetDiscountPanelActive(bool active);

  Ref<ui::Label> discountText;
  Ref<ui::Label> timerText;
  Ref<Node> iapOfferHolder;
  Ref<Node> discountPanel;
  Ref<AsyncProcessPopupController> asyncPopupController;
  Ref<IapOfferController> iapOffer;

  Event<> OnCloseButtonClick;
  Event<> OnBuyButtonClick;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}

 private:
  Routine OpenLater();
  void CloseClicked() { OnCloseButtonClick.Raise(); }
  void BuyClicked() { OnBuyButtonClick.Raise(); }

  RoutineHandle openDelay_;
};

/// The timed offer popup: one offer's card, its discount and a countdown that closes the popup at its end. Whatever
/// closes it (the countdown, the close button, buying what it offers), the opener's callback runs once, right after.
class ConditionalIapOfferController final : public Controller<ConditionalIapOfferView, ConditionalIapOfferModel> {
 public:
  static void Describe(Type<ConditionalIapOfferController>& type);

  /// The six card templates.
  std::string zennetPoints500Discounted;
  std::string ostrelsChoiceDiscounted;
  std::string removeAdsDiscounted;
  std::string zennetPoints500;
  std::string ostrelsChoice;
  std::string removeAds;

  void Initialize() override;
  void AddHandlers() override;
  /// Shows the card of `offer`; `callback` (may be empty) runs after the popup closes.
  void Initialize(OfferType offer, std::function<void()> callback);
  OfferType Offer();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnIapType(bool initial, const ModelValue& value);
  void OnDiscount(bool initial, const ModelValue& value);
  void OnTimer(bool initial, const ModelValue& value);
  void OnIsDiscountActive(bool initial, const ModelValue& value);
  void StartCountdown();
  Routine Countdown();
  void Buy();
  void CloseClicked();
  void CloseAndCallBack();
  void OnPurchase(const PurchaseInfo& info);

  RoutineHandle handle;
  std::function<void()> _callback;
  bool closed_ = false;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::OfferType, {tessarel::OfferType::None, "None"},
                    {tessarel::OfferType::Zennets500, "Zennets500"},
                    {tessarel::OfferType::OstrelsChoice, "OstrelsChoice"},
                    {tessarel::OfferType::RemoveAds, "RemoveAds"},
                    {tessarel::OfferType::RemoveAdsNoDiscount, "RemoveAdsNoDiscount"},
                    {tessarel::OfferType::Zennets500NoDiscount, "Zennets500NoDiscount"},
                    {tessarel::OfferType::OstrelsChoiceNoDiscount, "OstrelsChoiceNoDiscount"});
