// The game's single entry to purchases: the game's products, the purchase progress popup, the relayed results, the
// no-ads and membership states, display prices, the weekly texts and the membership's daily coins.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commerce/conditional_iap_offer.h"
#include "commerce/premium_controller.h"
#include "commerce/purchasing/purchase_records.h"
#include "core/runtime/multicast.h"
#include "core/singletons/singleton_wrapper.h"
#include "core/time/date_time.h"
#include "engine/scene/enum_names.h"
#include "profile/inventory/pellory_item_ids.h"

namespace tessarel {

class AsyncProcessPopupController;

namespace ui {
class Label;
}

enum class PurchaseType : std::int32_t {
  None = 0,
  ZennetPoints500 = 1,
  OstrelsChoice = 2,
  UltimoPack = 3,
  RemoveAds = 4,
  Weekly = 5,
  OstrelsChoiceNC = 6,
  UltimoPackNC = 7,
  ZennetPoints500Offer = 8,
  OstrelsChoiceOffer = 9,
  RemoveAdsOffer = 10,
};

/// The catalogue's product identifiers.
namespace IapItems {
inline constexpr std::string_view ZennetPoint500Identifier = "com.tessarelpuzzle.500zennetpoints";
inline constexpr std::string_view OstrelsChoiceIdentifier = "com.tessarelpuzzle.ostrelschoice";
inline constexpr std::string_view UltimoPackIdentifier = "com.tessarelpuzzle.ultimopack";
inline constexpr std::string_view RemoveAdsIdentifier = "com.tessarelpuzzle.removeads";
inline constexpr std::string_view WeeklyIdentifier = "com.tessarelpuzzle.diamondmembership";
inline constexpr std::string_view OstrelsChoiceNonConsumableIdentifier = "com.tessarelpuzzle.ostrelschoice2";
inline constexpr std::string_view UltimoPackNonConsumableIdentifier = "com.tessarelpuzzle.ultimopack2";
inline constexpr std::string_view RemoveAdsOfferIdentifier = "com.tessarelpuzzle.removeadsdiscount";
}  // namespace IapItems

/// Conversions between the game's products and its timed offers. An unsupported value logs "<name> is not supported"
/// and gives the neutral result.
namespace PurchaseTypeExtensions {
std::string ToProductId(PurchaseType type);
OfferType ToOffer(PurchaseType type);
PurchaseType ToPurchase(OfferType offer);
}  // namespace PurchaseTypeExtensions

/// Main thread only. Attaches to the purchase module in Initialize, before the module starts; the grant of a delivered
/// purchase always runs before this manager's handlers.
class IapManager final : public SingletonWrapper<IapManager> {
 public:
  static void Describe(Type<IapManager>&) {}

  static constexpr std::string_view PlayerPrefKeyLastSubscriptionRewardTime = "PlayerPrefKeyLastSubscriptionRewardTime";
  static constexpr std::string_view PlayerPrefKeySubscriptionBoughtEver = "PlayerPrefKeySubscriptionBoughtEver";
  static constexpr int SUBSCRIPTION_DAILY_COIN = 100;
  /// How long after a delivery its events are raised, in real seconds.
  static constexpr float PurchaseEventDelay = 0.1f;

  IapManager();

  /// Raised 0.1 s after a delivery and after a completed restore.
  static Multicast<bool>& OnNoAdsStateChanged();
  static Multicast<bool>& OnSubscriptionStateChanged();
  /// Raised 0.1 s after every delivery (purchases, restores and renewals), after the item grant.
  static Multicast<const PurchaseInfo&>& OnPurchaseEvent();
  /// The product may be absent (a request the module refused, or one naming no product).
  static Multicast<const IapProduct*, PurchaseFailReason>& OnPurchaseFailEvent();
  static Multicast<>& OnRestoreSuccessEvent();

  void Initialize(IBaseManagerService* managerService) override;
  /// The purchase module's result, whichever it is.
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  static bool IsNoAdsActive();
  /// The weekly product's identifier is also its inventory item's.
  static bool IsSubscriptionActive();
  static bool IsSubscriptionEverBought();
  static void SetIsSubscriptionEverBought(bool value);
  /// The one-time bundle until it is owned, then the repeatable one.
  static PurchaseType ActiveOstrelsChoiceItem();
  static PurchaseType ActiveUltimoPackItem();

  static bool IsPurchased(const std::string& productId);
  static bool IsPurchased(PurchaseType type);

  /// Hands the request to the purchase module with `tags` and the product's default tag, and keeps `popups` to close
  /// its overlay on the result. False when offline (the popup's connection error shows), when the type has no product,
  /// or when the module refused.
  bool TryPurchase(PurchaseType purchaseType, AsyncProcessPopupController* popups,
                   const std::vector<std::string>& tags = {});
  /// Restores once the module has started. False (and the connection error) when offline.
  bool TryRestore(AsyncProcessPopupController* popups);

  static PurchaseType GetPurchaseType(const std::string& productId);
  static std::string GetProductId(PurchaseType type);

  /// The display price: remote defaults until the store's localized prices have been fetched once.
  std::string GetPriceInfo(PurchaseType type);
  void FetchPrices(const std::string& from);
  bool IsPricesFetched = false;

  /// "<weekly price> / Week".
  std::string WeeklyPriceText();
  void SetFormattedFreeWeeklyPriceText(ui::Label& weeklyPriceText, int freeDaysCount);
  std::string GetFormattedFreeWeeklyPriceText(int freeDaysCount);
  std::string GetWeeklyDisclaimerText();

  /// Pays the membership's coins for the days since the last payment (up to 7; a longer gap pays one day).
  static void CheckToAddSubscriptionDailyReward();
  static int DeservedSubscriptionRewardDay();

  /// The date-time text of the reward date: "yyyy-MM-dd HH:mm:ss" (local, ASCII digits).
  static std::string FormatRewardTime(const DateTime& date);
  /// Reads FormatRewardTime's text back; nothing when it does not parse.
  static std::optional<DateTime> ParseRewardTime(std::string_view text);

  /// The default analytics tag of each product.
  const std::map<PurchaseType, std::string>& DefaultTags() const { return defaultTags_; }

 protected:
  void OnDestroy() override;

 private:
  void OnPurchase(const PurchaseInfo& info, bool notifyUser, bool isRenewal);
  void OnFail(const IapProduct* product, PurchaseFailReason reason, bool notifyUser);
  void OnRestoreSuccess();
  void OnOwnSubscriptionStateChanged(bool active);
  void CloseKeptPopup();
  void InvokeOnPurchased(const PurchaseInfo& info);

  std::map<PurchaseType, std::string> defaultTags_;
  std::optional<std::vector<std::pair<PurchaseType, std::string>>> prices_;
  Ref<AsyncProcessPopupController> popup_;
  bool attached_ = false;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::PurchaseType, {tessarel::PurchaseType::None, "None"},
                    {tessarel::PurchaseType::ZennetPoints500, "ZennetPoints500"},
                    {tessarel::PurchaseType::OstrelsChoice, "OstrelsChoice"},
                    {tessarel::PurchaseType::UltimoPack, "UltimoPack"},
                    {tessarel::PurchaseType::RemoveAds, "RemoveAds"}, {tessarel::PurchaseType::Weekly, "Weekly"},
                    {tessarel::PurchaseType::OstrelsChoiceNC, "OstrelsChoiceNC"},
                    {tessarel::PurchaseType::UltimoPackNC, "UltimoPackNC"},
                    {tessarel::PurchaseType::ZennetPoints500Offer, "ZennetPoints500Offer"},
                    {tessarel::PurchaseType::OstrelsChoiceOffer, "OstrelsChoiceOffer"},
                    {tessarel::PurchaseType::RemoveAdsOffer, "RemoveAdsOffer"});
