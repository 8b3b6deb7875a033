/*
 * Sells the store's products through Merkan and tells the rest of the game about purchases,
 * restores and ownership. TryPurchase hands an id to the store; the answer comes back to
 * OnPurchase or OnFail, which close the kept popup and lead to the static events other classes
 * listen to. Prices start as remote config texts and are replaced by the store's own where it
 * supplies them. Daily coins for subscribers depend on one stored time, checked at start-up and
 * after each purchase. Initialize has to run before the store's answers can reach this class, and
 * OnDestroy undoes its subscriptions.
 */
#include "commerce/iap_manager.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "commerce/async_process_popup_controller.h"
#include "commerce/purchasing/merkan.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "core/services/internet_connection_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/scene/routine.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(IapManager);

namespace {

Logger& Log() { return Logging::GetLogger("IapManager"); }

// Asks only about reachability, so a true here does not promise that a store call will succeed.
bool Online() { return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable; }

// One table serves lookups in both directions, type to id and id to type, so each type and each id
// should appear once; the first match wins.
struct ProductRow {
  PurchaseType type;
  std::string_view id;
};

constexpr ProductRow kProducts[] = {
    {PurchaseType::ZennetPoints500, IapItems::ZennetPoint500Identifier},
    {PurchaseType::OstrelsChoice, IapItems::OstrelsChoiceIdentifier},
    {PurchaseType::UltimoPack, IapItems::UltimoPackIdentifier},
    {PurchaseType::RemoveAds, IapItems::RemoveAdsIdentifier},
    {PurchaseType::Weekly, IapItems::WeeklyIdentifier},
    {PurchaseType::OstrelsChoiceNC, IapItems::OstrelsChoiceNonConsumableIdentifier},
    {PurchaseType::UltimoPackNC, IapItems::UltimoPackNonConsumableIdentifier},
    {PurchaseType::RemoveAdsOffer, IapItems::RemoveAdsOfferIdentifier},
};

/// The order prices are listed and fetched in.
constexpr PurchaseType kPriceOrder[] = {PurchaseType::ZennetPoints500, PurchaseType::UltimoPack,
                                        PurchaseType::OstrelsChoice,   PurchaseType::RemoveAds,
                                        PurchaseType::UltimoPackNC,    PurchaseType::OstrelsChoiceNC,
                                        PurchaseType::Weekly,          PurchaseType::RemoveAdsOffer};

// Supplies the text shown until the store gives its own price. Each type in kPriceOrder has a case
// here, so the empty default is for types outside that list.
std::string RemotePrice(PurchaseType type) {
  const FirebaseRemoteConfig& remote = RemoteConfigManager::FirebaseConfig();
  switch (type) {
    case PurchaseType::ZennetPoints500:
      return remote.ZennetPointsPrice;
    case PurchaseType::OstrelsChoice:
      return remote.OstrelsChoicePrice;
    case PurchaseType::UltimoPack:
      return remote.UltimoPackPrice;
    case PurchaseType::RemoveAds:
      return remote.RemoveAdsPrice;
    case PurchaseType::Weekly:
      return remote.SubscriptionPrice;
    case PurchaseType::OstrelsChoiceNC:
      return remote.OstrelsChoice2Price;
    case PurchaseType::UltimoPackNC:
      return remote.UltimoPack2Price;
    case PurchaseType::RemoveAdsOffer:
      return remote.RemoveAdsDiscountedPrice;
    default:
      return {};
  }
}

// Logs and returns; nothing is thrown despite the text. Callers go on with a fallback such as an
// empty id, None or a fixed price.
void NotSupported(const std::string& message) { Log().Error("NotSupportedException: " + message); }

// Integer division drops the time of day, so differences count calendar days: 23:59 and 00:01 the
// next morning are one day apart, while 00:01 and 23:59 of the same date are zero apart.
std::int64_t DayNumber(const DateTime& date) { return date.ticks / DateTime::kTicksPerDay; }

}  // namespace

namespace PurchaseTypeExtensions {

// Types that have no row, such as ZennetPoints500Offer, are logged and give an empty string.
std::string ToProductId(PurchaseType type) {
  for (const auto& row : kProducts)
    if (row.type == type) return std::string(row.id);
  NotSupported(fmt::format("{0} is not supported", EnumName(type)));
  return {};
}

// Both character packs share one offer. Types not listed, among them Weekly and the Ultimo packs,
// have no offer and give None without a log line.
OfferType ToOffer(PurchaseType type) {
  switch (type) {
    case PurchaseType::ZennetPoints500:
      return OfferType::Zennets500;
    case PurchaseType::OstrelsChoice:
    case PurchaseType::OstrelsChoiceNC:
      return OfferType::OstrelsChoice;
    case PurchaseType::RemoveAds:
      return OfferType::RemoveAds;
    default:
      return OfferType::None;
  }
}

// This is not the inverse of ToOffer. ZennetPoints500 becomes Zennets500 there, but Zennets500
// becomes ZennetPoints500Offer here; only the NoDiscount offers lead to the ordinary products.
PurchaseType ToPurchase(OfferType offer) {
  switch (offer) {
    case OfferType::None:
      return PurchaseType::None;
    case OfferType::Zennets500:
      return PurchaseType::ZennetPoints500Offer;
    case OfferType::OstrelsChoice:
      return PurchaseType::OstrelsChoiceOffer;
    case OfferType::RemoveAds:
      return PurchaseType::RemoveAdsOffer;
    case OfferType::RemoveAdsNoDiscount:
      return PurchaseType::RemoveAds;
    case OfferType::Zennets500NoDiscount:
      return PurchaseType::ZennetPoints500;
    case OfferType::OstrelsChoiceNoDiscount:
      return PurchaseType::OstrelsChoice;
  }
  // The switch has no default, so only a number outside the cases above gets here. It is printed
  // as an integer because it may have no name.
  NotSupported(fmt::format("{0} is not supported", static_cast<int>(offer)));
  return PurchaseType::None;
}

}  // namespace PurchaseTypeExtensions

// Each tag is added to the caller's own in TryPurchase. The NC and plain form of a pack share a
// tag, and Weekly has none, so its purchase carries only the tags passed in.
IapManager::IapManager()
    : defaultTags_{{PurchaseType::ZennetPoints500, "zennetpoints_500"},
                   {PurchaseType::OstrelsChoice, "ostrels_choice"},
                   {PurchaseType::UltimoPack, "ultimo_pack"},
                   {PurchaseType::RemoveAds, "remove_ads"},
                   {PurchaseType::OstrelsChoiceNC, "ostrels_choice"},
                   {PurchaseType::UltimoPackNC, "ultimo_pack"},
                   {PurchaseType::ZennetPoints500Offer, "zennetpoints_500_offer"},
                   {PurchaseType::OstrelsChoiceOffer, "ostrels_choice_offer"},
                   {PurchaseType::RemoveAdsOffer, "remove_ads_offer"}} {}

// The events are function-local statics, created at first use and shared by the whole program.
// They outlive the manager, so a listener has to remove itself before it goes away.
Multicast<bool>& IapManager::OnNoAdsStateChanged() {
  static Multicast<bool> event;
  return event;
}
Multicast<bool>& IapManager::OnSubscriptionStateChanged() {
  static Multicast<bool> event;
  return event;
}
Multicast<const PurchaseInfo&>& IapManager::OnPurchaseEvent() {
  static Multicast<const PurchaseInfo&> event;
  return event;
}
Multicast<const IapProduct*, PurchaseFailReason>& IapManager::OnPurchaseFailEvent() {
  static Multicast<const IapProduct*, PurchaseFailReason> event;
  return event;
}
Multicast<>& IapManager::OnRestoreSuccessEvent() {
  static Multicast<> event;
  return event;
}

void IapManager::Initialize(IBaseManagerService*) {
  // A second call does nothing. Without this guard each store answer would be handled twice.
  if (attached_) return;
  attached_ = true;
  Merkan::AddPurchased(PurchaseSuccessDelegate(this, &IapManager::OnPurchase));
  // RestoreSuccess and Failed return pointers that may be null, so they are tested here and again
  // in OnDestroy.
  if (auto* restored = Merkan::RestoreSuccess()) restored->Add(Callback<>(this, &IapManager::OnRestoreSuccess));
  if (auto* failed = Merkan::Failed())
    failed->Add(Callback<const IapProduct*, PurchaseFailReason, bool>(this, &IapManager::OnFail));
  OnSubscriptionStateChanged().Add(Callback<bool>(this, &IapManager::OnOwnSubscriptionStateChanged));
  // The lambda captures nothing, as the reward check needs no instance, so it does not matter
  // whether this manager still exists when the store is ready. This is how a subscriber gets the
  // day's coins without buying anything.
  Merkan::Instance().WhenReady([](InitializationResult result) {
    if (result == InitializationResult::Initialized) CheckToAddSubscriptionDailyReward();
  });
}

void IapManager::OnDestroy() {
  // Mirrors Initialize line by line, each callback built from the same object and method. It is
  // skipped when Initialize never ran.
  if (attached_) {
    Merkan::RemovePurchased(PurchaseSuccessDelegate(this, &IapManager::OnPurchase));
    if (auto* restored = Merkan::RestoreSuccess()) restored->Remove(Callback<>(this, &IapManager::OnRestoreSuccess));
    if (auto* failed = Merkan::Failed())
      failed->Remove(Callback<const IapProduct*, PurchaseFailReason, bool>(this, &IapManager::OnFail));
    OnSubscriptionStateChanged().Remove(Callback<bool>(this, &IapManager::OnOwnSubscriptionStateChanged));
  }
  SingletonWrapper::OnDestroy();
}

void IapManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Merkan::Instance().WhenReady(std::move(callback));
}

// Ownership comes from the inventory here and in the next method, not from a store query, so both
// can be asked at any time without waiting.
bool IapManager::IsNoAdsActive() { return Pellory::HasItem(PelloryItemIds::Noads); }

bool IapManager::IsSubscriptionActive() { return Pellory::HasItem(IapItems::WeeklyIdentifier); }

// Stays true after a subscription has lapsed, unlike IsSubscriptionActive, because the stored flag
// is only ever set to true in this file. Without storage the answer is false.
bool IapManager::IsSubscriptionEverBought() {
  return AppStorage::IsAttached() &&
         PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeySubscriptionBoughtEver, false);
}

void IapManager::SetIsSubscriptionEverBought(bool value) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeySubscriptionBoughtEver, value);
}

// The NC pack is on sale until it has been bought; from then on the plain pack takes its place.
// ActiveUltimoPackItem follows the same rule.
PurchaseType IapManager::ActiveOstrelsChoiceItem() {
  return IsPurchased(std::string(IapItems::OstrelsChoiceNonConsumableIdentifier)) ? PurchaseType::OstrelsChoice
                                                                                  : PurchaseType::OstrelsChoiceNC;
}

PurchaseType IapManager::ActiveUltimoPackItem() {
  return IsPurchased(std::string(IapItems::UltimoPackNonConsumableIdentifier)) ? PurchaseType::UltimoPack
                                                                               : PurchaseType::UltimoPackNC;
}

bool IapManager::IsPurchased(const std::string& productId) {
  const IapProduct* entry = Merkan::GetProduct(productId);
  // An id the store does not know, or an entry without its item, counts as not purchased.
  if (!entry || !entry->IapItem()) return false;
  return Merkan::IsPurchased(entry);
}

bool IapManager::IsPurchased(PurchaseType type) { return IsPurchased(PurchaseTypeExtensions::ToProductId(type)); }

// Returns true only when the store took the request; the outcome follows later through OnPurchase
// or OnFail. The popup controller may be null.
bool IapManager::TryPurchase(PurchaseType purchaseType, AsyncProcessPopupController* popups,
                             const std::vector<std::string>& tags) {
  // Being offline only shows the connection error. No failure event is raised, as no purchase was
  // attempted.
  if (!Online()) {
    if (popups) popups->SetConnectionErrorActive(true);
    return false;
  }
  const std::string identifier = GetProductId(purchaseType);
  std::vector<std::string> allTags = tags;
  if (const auto tag = defaultTags_.find(purchaseType); tag != defaultTags_.end()) allTags.push_back(tag->second);

  // A type without a product is refused here rather than sent to the store as an empty id.
  bool handedOver = false;
  if (identifier.empty()) {
    // There is no product to report, so listeners of the fail event must accept a null one.
    OnFail(nullptr, PurchaseFailReason::ProductUnavailable, false);
  } else {
    handedOver = Merkan::TryPurchase(identifier, allTags);
    // A request the store did not take brings no answer of its own here, so the failure is raised
    // by hand.
    if (!handedOver) OnFail(nullptr, PurchaseFailReason::Unknown, false);
  }

  // The request is reported to analytics whether or not the store took it, as long as the id is
  // known there.
  if (!identifier.empty()) {
    if (const IapProduct* entry = Merkan::GetProduct(identifier))
      AnalyticsManager::OnIAPPurchaseRequest(entry->Id(), entry->GetMetadata().IsoCurrencyCode(),
                                             entry->GetMetadata().Price());
  }

  // Kept only now, after the OnFail calls above: those close the popup of an earlier purchase and
  // leave the new one to the lines below.
  popup_ = popups;
  if (handedOver) {
    // The animation stays on until CloseKeptPopup is called from OnPurchase or OnFail.
    if (popups) popups->SetLoadingAnimationActive(true);
    return true;
  }
  // A refused request has nothing to wait for, so its popup closes by itself and is not kept.
  if (popups) popups->DisplayLoadingBarAndClose();
  popup_ = nullptr;
  return false;
}

// True means the restore was requested, not that it succeeded; success is announced by
// OnRestoreSuccessEvent. The popup controller is used only for the connection error.
bool IapManager::TryRestore(AsyncProcessPopupController* popups) {
  if (!Online()) {
    if (popups) popups->SetConnectionErrorActive(true);
    return false;
  }
  // The request waits until the store has finished initializing and is dropped if that ends in any
  // other result.
  Merkan::Instance().WhenReady([](InitializationResult result) {
    if (result == InitializationResult::Initialized) Merkan::TryRestore();
  });
  return true;
}

// An id outside the table is logged and gives None, so callers can compare the result without a
// separate check.
PurchaseType IapManager::GetPurchaseType(const std::string& productId) {
  for (const auto& row : kProducts)
    if (row.id == productId) return row.type;
  Log().Error(EnumName(PurchaseType::None) + " Purchase is not supported");
  return PurchaseType::None;
}

// The empty result matters to TryPurchase, which takes it as a sign that the type cannot be
// bought.
std::string IapManager::GetProductId(PurchaseType type) {
  for (const auto& row : kProducts)
    if (row.type == type) return std::string(row.id);
  Log().Error(EnumName(type) + " Purchase is not supported");
  return {};
}

// Clears the reference as well, so a second answer finds nothing to close and cannot disturb a
// popup opened later.
void IapManager::CloseKeptPopup() {
  if (AsyncProcessPopupController* popup = popup_.Get()) popup->SetLoadingAnimationActive(false);
  popup_ = nullptr;
}

void IapManager::OnPurchase(const PurchaseInfo& info, bool, bool) {
  // The popup closes at once, while the events below wait for PurchaseEventDelay.
  CloseKeptPopup();
  // The record may go with the back end's next delivery: the delayed raise keeps its own copy.
  Run([](IapManager* self, PurchaseInfo copy) -> Routine {
    // The manager and the record are parameters, not captures, because a coroutine keeps its
    // parameters across the wait, while captures would go with the temporary lambda.
    co_await RealSeconds(PurchaseEventDelay);
    self->InvokeOnPurchased(copy);
  }(this, info));
}

// The two state events come before the purchase event, so its listeners find the ownership changes
// already announced. A record without a product gives an empty id and still raises all three.
void IapManager::InvokeOnPurchased(const PurchaseInfo& info) {
  const std::string id = info.purchasedProduct ? info.purchasedProduct->Id() : std::string();
  Log().Info("{0} purchase successful.", id);
  OnNoAdsStateChanged().Raise(IsNoAdsActive());
  OnSubscriptionStateChanged().Raise(IsSubscriptionActive());
  OnPurchaseEvent().Raise(info);
  // Stamping the time before the check below means a new subscription earns no coins on its first
  // day: the stored day is today, the difference is 0 and the check stops. Other purchases leave
  // the stamp alone, so an existing subscriber may still get coins that are due.
  if (id == IapItems::WeeklyIdentifier && AppStorage::IsAttached())
    AppStorage::preferences().SetText(PlayerPrefKeyLastSubscriptionRewardTime, FormatRewardTime(GameManager::Now()));
  CheckToAddSubscriptionDailyReward();
}

void IapManager::OnFail(const IapProduct* product, PurchaseFailReason reason, bool) {
  // The event is raised while the popup is still open, and the popup is closed once all listeners
  // have returned.
  OnPurchaseFailEvent().Raise(product, reason);
  CloseKeptPopup();
}

// Raises both states even when nothing changed, so listeners have to cope with a repeated value.
// The restore event comes last.
void IapManager::OnRestoreSuccess() {
  Log().Info("Restore successful.");
  OnNoAdsStateChanged().Raise(IsNoAdsActive());
  OnSubscriptionStateChanged().Raise(IsSubscriptionActive());
  OnRestoreSuccessEvent().Raise();
}

void IapManager::OnOwnSubscriptionStateChanged(bool active) {
  // Only true is recorded; an ended subscription must not erase the fact that there was one.
  if (active) SetIsSubscriptionEverBought(true);
}

std::string IapManager::GetPriceInfo(PurchaseType type) {
  // The first request fills the list if nobody fetched before. Later ones read the list as it
  // stands, even after an incomplete fetch; a new attempt needs a direct call to FetchPrices.
  if (!prices_) FetchPrices("Unknown");
  for (const auto& [listed, text] : *prices_)
    if (listed == type) return text;
  NotSupported(EnumName(type) + " is undefined in this context.");
  return "$2.99";
}

// Does its work in two passes: every listed type first gets its remote text, then the store's text
// replaces it where there is one. An early return therefore still leaves a usable list.
void IapManager::FetchPrices(const std::string& from) {
  if (IsPricesFetched) return;
  // Rebuilds the list from scratch, so a retry does not append a second set of entries.
  prices_.emplace();
  for (PurchaseType type : kPriceOrder) prices_->emplace_back(type, RemotePrice(type));

  // Both early returns leave IsPricesFetched false, so the next call tries again.
  if (!Merkan::Instance().Ready()) {
    Merkan::Instance().logger().Error(
        "Attempted to use module before initialization. This might crash the app... Returning NULL");
    return;
  }
  if (!Online()) {
    Merkan::Instance().logger().Error("There is no internet connection, can't get product. Returning NULL");
    return;
  }

  // Assumed true until a product fails. If one of the eight listed products is missing, the other
  // seven get store prices, that one keeps its remote text, and the flag goes back to false so
  // that the next call repeats the fetch.
  IsPricesFetched = true;
  std::string errors = "Encountered errors fetching prices from [" + from + "];";
  for (auto& [type, text] : *prices_) {
    const std::string id = GetProductId(type);
    const IapProduct* entry = Merkan::GetProduct(id);
    std::string error;
    if (!entry) {
      error = id + " produces empty product as a result of GetProduct.";
    } else if (entry->GetMetadata().LocalizedPriceString().empty()) {
      error = id + " produces product with null Metadata.";
    } else {
      text = entry->GetMetadata().LocalizedPriceString();
      // Skips the error lines below, which are reached only by a product without a usable price.
      continue;
    }
    IsPricesFetched = false;
    errors += "\n" + error;
  }
  if (!IsPricesFetched) Log().Error("Exception: " + errors);
}

// Adds the billing period to the price: "$2.99" reads "$2.99 / Week" where the word is not
// translated.
std::string IapManager::WeeklyPriceText() {
  return GetPriceInfo(PurchaseType::Weekly) + " / " + LocalizationManager::Get("Week", "Week");
}

std::string IapManager::GetFormattedFreeWeeklyPriceText(int) {
  return LocalizationManager::GetFormatted("subPage9Title2_X", "Try {0} days free, then {1} weekly", "3",
                                           WeeklyPriceText());
}

void IapManager::SetFormattedFreeWeeklyPriceText(ui::Label& weeklyPriceText, int freeDaysCount) {
  UtilityExtensions::CheckAndFixRTL(weeklyPriceText, GetFormattedFreeWeeklyPriceText(freeDaysCount));
}

std::string IapManager::GetWeeklyDisclaimerText() {
  // The text has two placeholders: {0} takes the weekly price with its period and {1} the name of
  // the store.
  return LocalizationManager::GetFormatted(
      "PremiumAgreement",
      "Weekly Premium automatically renews for {0}. Payment is charged to {1} account at confirmation. Subscription is "
      "renewed unless turned off 24h before the period ends. In this case, account will be charged for renewal as "
      "well. You may turn it off in your Account Settings. Any unused portion of a free trial period, if offered, will "
      "be forfeited when the user purchases a subscription to that, publication where applicable.",
      WeeklyPriceText(), "Google Play Store");
}

// ParseRewardTime reads this layout back, so the two have to change together. Parts are padded
// with zeros, so hour 7 is written as 07, and no time zone is stored.
std::string IapManager::FormatRewardTime(const DateTime& date) {
  const CivilTime c = date.Civil();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::optional<DateTime> IapManager::ParseRewardTime(std::string_view text) {
  CivilTime c;
  char tail = 0;
  // sscanf needs a terminated string, which a string_view does not guarantee.
  const std::string copy(text);
  // The last %c is there to catch leftovers. A complete time gives exactly 6 matches; one with a
  // character after the seconds gives 7, a date alone gives 3, and both are refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                  &tail) != 6)
    return std::nullopt;
  // Read as local time, because the stored text does not say which zone it was written in.
  return DateTime::FromCivil(c, DateTimeKind::Local);
}

// Counts the days of coins due since the last payment. With nothing stored, one day is due.
int IapManager::DeservedSubscriptionRewardDay() {
  if (!AppStorage::IsAttached()) return 1;
  const auto stored = AppStorage::preferences().GetText(PlayerPrefKeyLastSubscriptionRewardTime);
  if (!stored || stored->empty()) return 1;
  const DateTime last = ParseRewardTime(*stored).value_or(DateTime{});
  const std::int64_t days = DayNumber(GameManager::Now()) - DayNumber(last);
  // Up to a week is paid in full, and after a longer break only one day is. A stamp from 3 days
  // ago gives 3, from 7 days ago 7, from 8 days ago 1, and from today 0. A clock set back gives a
  // negative number, which the caller treats as nothing due.
  return days <= 7 ? static_cast<int>(days) : 1;
}

// May be called as often as needed: a payment stamps the current time, so another check on the
// same day finds 0 days and stops.
void IapManager::CheckToAddSubscriptionDailyReward() {
  if (!IsSubscriptionActive()) return;
  const int days = DeservedSubscriptionRewardDay();
  // Returns without touching the stamp, so the stored day stays the reference until a later day is
  // reached.
  if (days < 1) return;
  if (auto* profile = ProfileManager::Instance()) profile->AddCoin(days * SUBSCRIPTION_DAILY_COIN);
  if (AppStorage::IsAttached())
    AppStorage::preferences().SetText(PlayerPrefKeyLastSubscriptionRewardTime, FormatRewardTime(GameManager::Now()));
}

}  // namespace tessarel
