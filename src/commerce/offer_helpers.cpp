// The offer triggers: the win-page countdowns and their first-interstitial start, the after-splash rotation and the
// free item after a bonus win.
#include <string>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/after_splash_iap_offer_helper.h"
#include "commerce/conditional_iap_offer.h"
#include "commerce/iap_manager.h"
#include "commerce/win_level_offer_helper.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"

namespace tessarel {

namespace {

Logger& Log() { return Logging::GetLogger("ConditionalIapOfferHelper"); }

// Ties an offer to the two preference keys that persist its countdown: the levels left and whether
// it is running.
struct CountdownKeys {
  OfferType offer;
  const char* countdown;
  const char* started;
};

// The order is a priority: when several countdowns are due on the same level, OnLevelComplete
// picks the earliest entry. The strings are keys of stored values, so renaming one loses any
// countdown already saved under it.
constexpr CountdownKeys kCountdowns[] = {
    {OfferType::Zennets500, "Zennets500OfferLevelCountdown", "IsZennets500OfferLevelCountdownStarted"},
    {OfferType::OstrelsChoice, "OstrelsChoiceOfferLevelCountdown", "IsOstrelsChoiceOfferLevelCountdownStarted"},
    {OfferType::RemoveAds, "RemoveAdsOfferLevelCountdown", "IsRemoveAdsOfferLevelCountdownStarted"},
    {OfferType::RemoveAdsNoDiscount, "RemoveAdsNoDiscountOfferLevelCountdown",
     "IsRemoveAdsNoDiscountOfferLevelCountdownStarted"},
};

// Null for an offer that has no win-page countdown. Countdown then reads 0, IsStarted reads false
// and SetOfferActive stores nothing.
const CountdownKeys* KeysOf(OfferType offer) {
  for (const auto& keys : kCountdowns)
    if (keys.offer == offer) return &keys;
  return nullptr;
}

bool IsRemoveAdsOffer(OfferType offer) {
  return offer == OfferType::RemoveAds || offer == OfferType::RemoveAdsNoDiscount;
}

const AdmostRemoteConfig& Remote() { return RemoteConfigManager::AdmostConfig(); }

// Empty pieces vanish, so "1,,2," gives the two parts "1" and "2", and an empty text gives no
// parts.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::optional<int> ParseInt(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  const auto end = text.find_last_not_of(" \t");
  const std::string trimmed = text.substr(begin, end - begin + 1);
  try {
    std::size_t used = 0;
    const long value = std::stol(trimmed, &used);
    // stol stops at the first character it cannot use, so comparing the used length rejects
    // "12abc". The range check matters where long is wider than int.
    if (used != trimmed.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// ---- Win-page countdowns ----

ConditionalIapOfferHelper::ConditionalIapOfferHelper() {
  // The callback holds a raw this, so the destructor has to remove it. listening_ tells whether
  // the key is still registered, since OnInterstitialShown may have removed it earlier.
  listenerKey_ = AdsManager::OnInterstitialShownEvent.Add(std::function<void()>([this] { OnInterstitialShown(); }));
  listening_ = true;
}

ConditionalIapOfferHelper::~ConditionalIapOfferHelper() {
  if (listening_) AdsManager::OnInterstitialShownEvent.Remove(listenerKey_);
}

bool ConditionalIapOfferHelper::IsConditionalOfferEnabled() const { return Remote().conditionalOfferEnabled; }
bool ConditionalIapOfferHelper::IsInterstitialOfferEnabled() const {
  return Remote().firstInterstitialOfferVersion != 0;
}
bool ConditionalIapOfferHelper::IsEnabled() const {
  return IsConditionalOfferEnabled() || IsInterstitialOfferEnabled();
}

// Version 0 means the interstitial offer is off and would land in the error branch, so callers
// test for it first, as OnInterstitialShown does.
OfferType ConditionalIapOfferHelper::FirstInterstitialRemoveAdsOfferVariant() const {
  switch (Remote().firstInterstitialOfferVersion) {
    case 1:
      return OfferType::RemoveAdsNoDiscount;
    case 2:
      return OfferType::RemoveAds;
    default:
      Log().Error("NotImplementedException: firstInterstitialOfferVersion value is not applicable.");
      return OfferType::None;
  }
}

int ConditionalIapOfferHelper::Countdown(OfferType offer) {
  const CountdownKeys* keys = KeysOf(offer);
  if (!keys || !AppStorage::IsAttached()) return 0;
  return static_cast<int>(AppStorage::preferences().GetInt(keys->countdown, 0));
}

bool ConditionalIapOfferHelper::IsStarted(OfferType offer) {
  const CountdownKeys* keys = KeysOf(offer);
  return keys && AppStorage::IsAttached() && PreferencesExt::GetBool(AppStorage::preferences(), keys->started, false);
}

// Starts, restarts and stops an offer. A stopped offer takes the given countdown as it is, but a
// running one can only be shortened: with 5 levels left, a start with 2 stores 2, while with 1
// left the 1 stays. Stopping overwrites both stored values.
void ConditionalIapOfferHelper::SetOfferActive(OfferType offer, bool active, int countdown, const std::string& from) {
  // Only starts are refused here. OnLevelComplete needs the stop to work while no-ads is active.
  if (IsRemoveAdsOffer(offer) && active && IapManager::IsNoAdsActive()) {
    Log().Warning("[CONDITIONALOFFER]: " + EnumName(offer) +
                  " cannot be started because NoAds is active.\nTriggered by: " + from);
    return;
  }
  const int current = Countdown(offer);
  if (const CountdownKeys* keys = KeysOf(offer); keys && AppStorage::IsAttached()) {
    Preferences& prefs = AppStorage::preferences();
    const bool started = IsStarted(offer);
    if (!started || !active) {
      PreferencesExt::SetBool(prefs, keys->started, active);
      prefs.SetInt(keys->countdown, countdown);
    } else if (current >= countdown) {
      prefs.SetInt(keys->countdown, countdown);
    }
  }
  if (active)
    Log().Info("[CONDITIONALOFFER]: {0} started with countdown {1}.\nCurrent countdown was {2} Triggered by: {3}",
               EnumName(offer), countdown, current, from);
}

void ConditionalIapOfferHelper::OnInterstitialShown() {
  if (Remote().firstInterstitialOfferVersion == 0) return;
  ++IntersCountInSession;
  if (IntersCountInSession < INTERS_COUNT_TO_TRIGGER_OFFER) return;
  // Unregistering before the start means one helper starts this offer at most once, however many
  // interstitials follow.
  if (listening_) AdsManager::OnInterstitialShownEvent.Remove(listenerKey_);
  listening_ = false;
  SetOfferActive(FirstInterstitialRemoveAdsOfferVariant(), true, 2, "OnInterstitialShown_2");
}

// Moves each running countdown on by one level and returns the offer to show, or None. A countdown
// of 2 becomes 1 on the first completed level and 0 on the second, when it is due. The chosen
// offer is still marked as started on return, so it is due again on the next level unless
// SetOfferActive stops it.
OfferType ConditionalIapOfferHelper::OnLevelComplete() {
  OfferType chosen = OfferType::None;
  if (!AppStorage::IsAttached()) return chosen;
  for (const auto& keys : kCountdowns) {
    if (!IsStarted(keys.offer)) continue;
    const int n = Countdown(keys.offer) - 1;
    AppStorage::preferences().SetInt(keys.countdown, n);
    // Other offers that are due at the same time count on below zero and stay due, so they get
    // their turn once the earlier one has been stopped.
    if (n <= 0 && chosen == OfferType::None) {
      // No-ads may have been gained after the countdown began. The offer is then stopped and the
      // choice stays open for the next entry.
      if (IsRemoveAdsOffer(keys.offer) && IapManager::IsNoAdsActive())
        SetOfferActive(keys.offer, false, 0, "");
      else
        chosen = keys.offer;
    }
    Log().Info("[CONDITIONALOFFER]: {0} will be shown after {1} levels.", EnumName(keys.offer), n);
  }
  return chosen;
}

// ---- After-splash rotation ----

bool AfterSplashIapOfferHelper::CheckCounter() {
  if (!AppStorage::IsAttached()) return false;
  const auto& offers = offerVariant == 0 ? regularOffers : discountedOffers;
  const int start = static_cast<int>(AppStorage::preferences().GetInt(AfterSplashOfferIndexKey, 0));
  for (int i = 0; i < 3; ++i) {
    // Tries all three slots from the stored one: a stored 2 gives 2, 0, 1. The stored value can be
    // 3, because k + 1 is saved below, and the second modulo also brings a negative value into
    // 0..2, so -1 gives 2.
    const int k = ((start + i) % 3 + 3) % 3;
    const OfferType offer = offers[static_cast<std::size_t>(k)];
    if (IsRemoveAdsOffer(offer) && AdsManager::IsNoAdsEnabled()) continue;
    if (offer == OfferType::OstrelsChoice && IapManager::IsPurchased(PurchaseTypeExtensions::ToPurchase(offer)))
      continue;
    if (offer == OfferType::OstrelsChoiceNoDiscount && (IapManager::IsPurchased(PurchaseType::OstrelsChoice) ||
                                                        IapManager::IsPurchased(PurchaseType::OstrelsChoiceNC)))
      continue;
    ActiveOffer = offer;
    // Saved only when an offer is found, so the next call begins with the slot after it. When all
    // three are ruled out, the index stays as it was.
    AppStorage::preferences().SetInt(AfterSplashOfferIndexKey, k + 1);
    Logging::GetLogger("AfterSplashIapOfferHelper").Info("Displaying {0} After Splash", EnumName(offer));
    return true;
  }
  ActiveOffer = OfferType::None;
  return false;
}

// ---- Free item after a bonus win ----

WinLevelOfferHelper::WinLevelOfferHelper() {
  const std::string value = Remote().bonusWinOfferVersion;
  // Expects two numbers: the first enables the feature only when it is 1, the second picks the
  // reward modulo 3, with negatives taken as 0. "1,4" enables REWARDS[1], while "0,4" disables the
  // feature without logging an error.
  const auto parts = SplitDroppingEmpty(value, ',');
  if (parts.size() == 2) {
    if (const auto first = ParseInt(parts[0])) {
      IsEnabled = *first == 1;
      if (const auto second = ParseInt(parts[1])) {
        ActiveReward = REWARDS[static_cast<std::size_t>(std::max(0, *second) % 3)];
        switch (ActiveReward) {
          case RewardType::Zennet:
            RequiredGuiState = GuiState::FreeZennetWithRv;
            break;
          case RewardType::Hint:
            RequiredGuiState = GuiState::FreeHintWithRv;
            break;
          case RewardType::Skip:
            RequiredGuiState = GuiState::FreeSkipWithRv;
            break;
        }
        return;
      }
    }
  }
  Logging::GetLogger("WinLevelOfferHelper")
      .Error("bonusWinOfferVersion parameter contains insufficient parameters: " + value + ", disabling feature");
  // Needed even though parsing failed: for "1,x" the first number has already set IsEnabled to
  // true.
  IsEnabled = false;
}

}  // namespace tessarel
