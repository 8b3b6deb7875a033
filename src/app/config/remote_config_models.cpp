/*
 * Binds the fields of the two remote models to their names and remote keys, and lets developer
 * preferences replace some of them. The `Describe` methods set up the binding through which remote
 * values reach the fields in place. The `ResetDebuggableParameters` methods then lay stored
 * overrides over whatever the fields hold, so they have to run after remote values are written to
 * have the last word. Overrides that belong to other modules leave through static hooks, and a
 * further hook supplies the membership state that halves the hint and skip costs.
 */
#include "app/config/remote_config_models.h"

#include "core/config/remote_setting.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"

namespace tessarel {

TESSAREL_REGISTER(AdmostRemoteConfig);
TESSAREL_REGISTER(FirebaseRemoteConfig);

namespace {

constexpr std::string_view DebugPrefix = "DebugPrefs";

// Prefix and name are joined without a separator: "HintCost" is stored under "DebugPrefsHintCost".
std::string DebugKey(std::string_view name) { return std::string(DebugPrefix) + std::string(name); }

/// Developer overrides read with the field's value as the default, so an absent key changes nothing.
struct DebugOverrides {
  // Bound when the struct is created, so each reset works on the preferences that are current at
  // that moment.
  Preferences& preferences = AppStorage::preferences();

  void Bool(std::string_view name, bool& field) { field = PreferencesExt::GetBool(preferences, DebugKey(name), field); }
  void Int(std::string_view name, int& field) {
    // The test is whether a value is stored, not what it is: a stored 0 replaces a field holding
    // 50, while a missing key leaves the 50. The stored number is cast to int, so it should lie
    // within int's range.
    if (auto value = preferences.GetInt(DebugKey(name))) field = static_cast<int>(*value);
  }
  void Text(std::string_view name, std::string& field) {
    // A stored empty text also counts as present and clears the field.
    if (auto value = preferences.GetText(DebugKey(name))) field = *value;
  }
};

}  // namespace

// Each entry gives the field's name, the member and, in braces, the remote key. The name and the
// key are separate strings, so renaming one does not rename the other, and a key must match what
// the remote side sends.
void AdmostRemoteConfig::Describe(Type<AdmostRemoteConfig>& type) {
  using T = AdmostRemoteConfig;
  RemoteField(type, "crossPromoTestEnabled", &T::crossPromoTestEnabled, {"crossPromoTestEnabled"});
  RemoteField(type, "intersBeforeWinPage", &T::intersBeforeWinPage, {"intersBeforeWinPage"});
  RemoteField(type, "shopBeforeRewardedAd", &T::shopBeforeRewardedAd, {"shopBeforeRewardedAd"});
  RemoteField(type, "freeWPClaimEnabled", &T::freeWPClaimEnabled, {"freeWPClaimEnabled"});
  RemoteField(type, "missedDailyRewardRV", &T::missedDailyRewardRV, {"missedDailyRewardRV"});
  RemoteField(type, "leaderBoardWithFrequencyEnabled", &T::leaderBoardWithFrequencyEnabled,
              {"leaderBoardWithFrequencyEnabled"});
  RemoteField(type, "conditionalOfferEnabled", &T::conditionalOfferEnabled, {"conditionalOfferEnabled"});
  RemoteField(type, "isPastGiftsAccessible", &T::isPastGiftsAccessible, {"isPastGiftsAccessible"});
  // The remote key differs from the field name here, as it does for several entries below that
  // start with "new". The developer override still uses the field name: the remote value comes
  // from "newwinpageRVVersion", the override from "DebugPrefswinpageRVVersion".
  RemoteField(type, "winpageRVVersion", &T::winpageRVVersion, {"newwinpageRVVersion"});
  RemoteField(type, "winpageRVBaseReward", &T::winpageRVBaseReward, {"newwinpageRVBaseReward"});
  RemoteField(type, "skipButtonVersion", &T::skipButtonVersion, {"newskipButtonVersion"});
  RemoteField(type, "hintButtonVersion", &T::hintButtonVersion, {"hintButtonVersion"});
  RemoteField(type, "mapGiftboxVersion", &T::mapGiftboxVersion, {"newmapGiftboxVersion"});
  RemoteField(type, "isMultipleGiftBoxEnabled", &T::isMultipleGiftBoxEnabled, {"isMultipleGiftBoxEnabled"});
  RemoteField(type, "firstInterstitialOfferVersion", &T::firstInterstitialOfferVersion,
              {"firstInterstitialOfferVersion"});
  RemoteField(type, "christmasEntryRv", &T::christmasEntryRv, {"newchristmasEntryRv"});
  RemoteField(type, "leaderBoardIntro", &T::leaderBoardIntro, {"newleaderBoardIntro"});
  RemoteField(type, "leaderBoardFrequency", &T::leaderBoardFrequency, {"newleaderBoardFrequency"});
  RemoteField(type, "crossPromoStartRangeFinish", &T::crossPromoStartRangeFinish, {"crossPromoStartRangeFinish"});
  // Not to be confused with the other model's `CrossPromoGameIndex`, whose key differs only in the
  // case of its first letter. The formats differ too: the default here is "0,1", there it is
  // "T2,0,T3,1,VX,2".
  RemoteField(type, "crossPromoGameIndex", &T::crossPromoGameIndex, {"crossPromoGameIndex"});
  RemoteField(type, "engagedLevelCap", &T::engagedLevelCap, {"engagedLevelCap"});
  RemoteField(type, "firstInterstitialShowCap", &T::firstInterstitialShowCap, {"firstInterstitialShowCap", true});
  RemoteField(type, "interstitialShowCap", &T::interstitialShowCap, {"interstitialShowCap", true});
  RemoteField(type, "successStaysFor", &T::successStaysFor, {"successStaysFor"});
  // One half of the after-splash switch; RemoteConfigManager combines it with the other model's
  // `firebaseAfterSplashSubsEnabled`.
  RemoteField(type, "admostAfterSplashSubsEnabled", &T::admostAfterSplashSubsEnabled, {"admostAfterSplashSubsEnabled"});
  RemoteField(type, "afterSplashIapOffer", &T::afterSplashIapOffer, {"afterSplashIapOffer"});
  RemoteField(type, "specLevelEntryCost", &T::specLevelEntryCost, {"specLevelEntryCost"});
  RemoteField(type, "freeMapRewardVersion", &T::freeMapRewardVersion, {"freeMapRewardVersion"});
  RemoteField(type, "bonusWinOfferVersion", &T::bonusWinOfferVersion, {"bonusWinOfferVersion"});
}

// Covers a chosen subset of the fields; the others, such as `leaderBoardFrequency`, keep their
// present value whatever the preferences hold. Deleting a preference does not bring the earlier
// value back, because the override was written over it.
void AdmostRemoteConfig::ResetDebuggableParameters() {
  DebugOverrides debug;
  debug.Bool("crossPromoTestEnabled", crossPromoTestEnabled);
  debug.Bool("intersBeforeWinPage", intersBeforeWinPage);
  debug.Bool("shopBeforeRewardedAd", shopBeforeRewardedAd);
  debug.Bool("freeWPClaimEnabled", freeWPClaimEnabled);
  debug.Bool("missedDailyRewardRV", missedDailyRewardRV);
  debug.Bool("isMultipleGiftBoxEnabled", isMultipleGiftBoxEnabled);
  debug.Int("winpageRVVersion", winpageRVVersion);
  debug.Int("winpageRVBaseReward", winpageRVBaseReward);
  debug.Int("skipButtonVersion", skipButtonVersion);
  debug.Int("hintButtonVersion", hintButtonVersion);
  // Not range-checked here; the variant helpers drop numbers they do not know when they take the
  // value.
  debug.Int("mapGiftboxVersion", mapGiftboxVersion);
  debug.Text("crossPromoStartRangeFinish", crossPromoStartRangeFinish);
  debug.Text("crossPromoGameIndex", crossPromoGameIndex);
  debug.Text("engagedLevelCap", engagedLevelCap);
  debug.Text("afterSplashIapOffer", afterSplashIapOffer);
  debug.Text("freeMapRewardVersion", freeMapRewardVersion);
  debug.Text("bonusWinOfferVersion", bonusWinOfferVersion);
  // This one belongs to the ad module's configuration, not to this model.
  if (auto cap = debug.preferences.GetInt(DebugKey("interstitialShowCap")); cap && overrideInterstitialShowCap)
    overrideInterstitialShowCap(static_cast<int>(*cap));
}

// Keys follow several spellings, with and without underscores and with either case at the start,
// so copy a key exactly and do not derive it from the field name.
void FirebaseRemoteConfig::Describe(Type<FirebaseRemoteConfig>& type) {
  using T = FirebaseRemoteConfig;
  RemoteField(type, "IsForceOfferUpdateEnabled", &T::IsForceOfferUpdateEnabled, {"IsForceOfferUpdateEnabled"});
  RemoteField(type, "IsCharacterHidingEnabled", &T::IsCharacterHidingEnabled, {"Character_Hiding_Enabled"});
  RemoteField(type, "IsCrossPromoEnabled", &T::IsCrossPromoEnabled, {"Cross_Promo_Enabled"});
  RemoteField(type, "IsCrossPromoMapButtonEnabled", &T::IsCrossPromoMapButtonEnabled,
              {"Cross_Promo_MapButton_Enabled"});
  RemoteField(type, "NavigateStoreRate", &T::NavigateStoreRate, {"Navigate_Store_Rate"});
  RemoteField(type, "ForcedVersion", &T::ForcedVersion, {"ForcedVersion"});
  RemoteField(type, "OfferedVersion", &T::OfferedVersion, {"OfferedVersion"});
  RemoteField(type, "CrossPromoGames", &T::CrossPromoGames, {"Cross_Promo_Games"});
  RemoteField(type, "CrossPromoGameIndex", &T::CrossPromoGameIndex, {"CrossPromoGameIndex"});
  RemoteField(type, "CrossPromoRates", &T::CrossPromoRates, {"crossPromoRates"});
  RemoteField(type, "CustomLocalNotifications", &T::CustomLocalNotifications, {"Custom_Local_Notifications"});
  RemoteField(type, "TestVersions", &T::TestVersions, {"TestVersions"});
  RemoteField(type, "AttFlowVersion", &T::AttFlowVersion, {"attFlowVersion"});
  RemoteField(type, "MapGiftsReward", &T::MapGiftsReward, {"Map_Gifts_Reward"});
  RemoteField(type, "NoThanksButtonDelay", &T::NoThanksButtonDelay, {"NoThanks_Button_Delay"});
  RemoteField(type, "HintCost", &T::HintCost, {"HintCost"});
  RemoteField(type, "SkipCost", &T::SkipCost, {"SkipCost"});
  RemoteField(type, "firebaseAfterSplashSubsEnabled", &T::firebaseAfterSplashSubsEnabled,
              {"firebaseAfterSplashSubsEnabled"});
  // Registered as a plain field without a remote key, unlike its neighbours;
  // `IapOfferCloseButtonDelay` below is handled the same way.
  type.Field("FreeZennetForRw", &T::FreeZennetForRw);
  RemoteField(type, "GamePlayRwReward", &T::GamePlayRwReward, {"GamePlayRwReward"});
  RemoteField(type, "ShopRewardedGift", &T::ShopRewardedGift, {"ShopRewardedGift"});
  RemoteField(type, "ProfileSaveEnabled", &T::ProfileSaveEnabled, {"Profile_Save_Enabled"});
  RemoteField(type, "ProfileLoadEnabled", &T::ProfileLoadEnabled, {"Profile_Load_Enabled"});
  // Prices are texts that include the currency sign, such as "$3.99", so they cannot be calculated
  // with directly.
  RemoteField(type, "ZennetPointsPrice", &T::ZennetPointsPrice, {"ZennetPointsPrice"});
  RemoteField(type, "OstrelsChoicePrice", &T::OstrelsChoicePrice, {"OstrelsChoicePrice"});
  RemoteField(type, "RemoveAdsPrice", &T::RemoveAdsPrice, {"RemoveAdsPrice"});
  RemoteField(type, "UltimoPackPrice", &T::UltimoPackPrice, {"UltimoPackPrice"});
  RemoteField(type, "SubscriptionPrice", &T::SubscriptionPrice, {"SubscriptionPrice"});
  RemoteField(type, "OstrelsChoice2Price", &T::OstrelsChoice2Price, {"OstrelsChoice2Price"});
  RemoteField(type, "UltimoPack2Price", &T::UltimoPack2Price, {"UltimoPack2Price"});
  RemoteField(type, "ZennetPointsDiscountedPrice", &T::ZennetPointsDiscountedPrice, {"ZennetPointsDiscountedPrice"});
  RemoteField(type, "OstrelsChoiceDiscountedPrice", &T::OstrelsChoiceDiscountedPrice, {"OstrelsChoiceDiscountedPrice"});
  RemoteField(type, "RemoveAdsDiscountedPrice", &T::RemoveAdsDiscountedPrice, {"RemoveAdsDiscountedPrice"});
  RemoteField(type, "AfterSplashSubsExitButtonDelay", &T::AfterSplashSubsExitButtonDelay,
              {"afterSplash_Subs_Exit_Button_Delay"});
  RemoteField(type, "FreeHintPopupExitButtonDelay", &T::FreeHintPopupExitButtonDelay, {"free_hint_exit_button_delay"});
  RemoteField(type, "ConditionalOfferDuration", &T::ConditionalOfferDuration, {"ConditionalOfferDuration"});
  RemoteField(type, "ConditionalOfferDiscountPercentage", &T::ConditionalOfferDiscountPercentage,
              {"ConditionalOfferDiscountPercentage"});
  type.Field("IapOfferCloseButtonDelay", &T::IapOfferCloseButtonDelay);
  RemoteField(type, "MultiplyEcpmForTesters", &T::MultiplyEcpmForTesters, {"MultiplyEcpmForTesters"});
  RemoteField(type, "subscriptionPageOrder", &T::subscriptionPageOrder, {"subscriptionPageOrder"});
  RemoteField(type, "newSubscriptionPageOrder", &T::newSubscriptionPageOrder, {"newSubscriptionPageOrder"});
}

int FirebaseRemoteConfig::FinalHintCost() const {
  // The hook is tested before it is called because calling an empty std::function throws.
  // Membership is asked on each call, so the cost follows a change at once. With an active
  // membership 50 becomes 25, 25 becomes 12, and 1 becomes 0.
  return isSubscriptionActive && isSubscriptionActive() ? HintCost / 2 : HintCost;
}

int FirebaseRemoteConfig::FinalSkipCost() const {
  // `SkipVariantHelper` compares the player's coins with this result, so membership also moves the
  // point at which its rewarded skip appears.
  return isSubscriptionActive && isSubscriptionActive() ? SkipCost / 2 : SkipCost;
}

// Overrides use the field names, not the remote keys: `IsCrossPromoEnabled` is read from
// "DebugPrefsIsCrossPromoEnabled", although its remote key is "Cross_Promo_Enabled".
void FirebaseRemoteConfig::ResetDebuggableParameters() {
  DebugOverrides debug;
  debug.Bool("IsCrossPromoEnabled", IsCrossPromoEnabled);
  debug.Int("MapGiftsReward", MapGiftsReward);
  debug.Int("HintCost", HintCost);
  debug.Int("SkipCost", SkipCost);
  debug.Int("GamePlayRwReward", GamePlayRwReward);
  debug.Int("ShopRewardedGift", ShopRewardedGift);
  debug.Text("CrossPromoRates", CrossPromoRates);
  // These two belong to the forced-update module's configuration.
  for (const char* field : {"minimumOfferVersion", "minimumForcedVersion"}) {
    // Nothing in this model changes here: the stored text is handed to the hook with the bare
    // field name, without the prefix. The hook must be set before this runs, as a value found
    // without it is dropped and not kept for later.
    if (auto value = debug.preferences.GetText(DebugKey(field)); value && overrideForcedUpdateField)
      overrideForcedUpdateField(field, *value);
  }
  debug.Bool("IsCrossPromoMapButtonEnabled", IsCrossPromoMapButtonEnabled);
}

}  // namespace tessarel
