// The game's two remotely tunable models: the ad-side switches and the game's costs, rewards and prices.
#pragma once

#include <functional>
#include <string>

#include "core/config/remote_config_asset.h"
#include "engine/scene/type.h"

namespace tessarel {

class AdmostRemoteConfigService;
class FirebaseRemoteConfigService;

/// Ad pacing, offers, win page, gifts, leaderboard and the cross-promotion test, answered by the ad mediation's remote
/// values. Read through RemoteConfigManager::AdmostConfig(); remote values overwrite the marked fields in place.
class AdmostRemoteConfig final : public RemoteConfigAsset<AdmostRemoteConfigService> {
 public:
  static void Describe(Type<AdmostRemoteConfig>& type);

  bool crossPromoTestEnabled = false;
  bool intersBeforeWinPage = true;
  bool shopBeforeRewardedAd = false;
  bool freeWPClaimEnabled = true;
  bool missedDailyRewardRV = false;
  bool leaderBoardWithFrequencyEnabled = false;
  bool conditionalOfferEnabled = false;
  bool isPastGiftsAccessible = false;
  int winpageRVVersion = 0;
  int winpageRVBaseReward = 25;
  int skipButtonVersion = 0;
  int hintButtonVersion = 0;
  int mapGiftboxVersion = 0;
  bool isMultipleGiftBoxEnabled = false;
  int firstInterstitialOfferVersion = 0;
  int christmasEntryRv = 0;
  int leaderBoardIntro = 3;
  int leaderBoardFrequency = 5;
  std::string crossPromoStartRangeFinish = "10,10,390";
  std::string crossPromoGameIndex = "0,1";
  std::string engagedLevelCap;
  int firstInterstitialShowCap = 0;
  int interstitialShowCap = 0;
  int successStaysFor = 1500;
  bool admostAfterSplashSubsEnabled = true;
  std::string afterSplashIapOffer = "0,3,0";
  int specLevelEntryCost = 100;
  std::string freeMapRewardVersion = "0,0";
  std::string bonusWinOfferVersion = "0,0";

  /// Replaces the developer-chosen fields by the values stored under "DebugPrefs" + field name, when present.
  void ResetDebuggableParameters();
  /// Where the developer override of the ad module's interstitial cap goes.
  static inline std::function<void(int cap)> overrideInterstitialShowCap;
};

/// Costs, rewards, fallback prices, delays, cross-promoted games and cloud-profile switches, answered by the game's
/// remote configuration. Read through RemoteConfigManager::FirebaseConfig().
class FirebaseRemoteConfig final : public RemoteConfigAsset<FirebaseRemoteConfigService> {
 public:
  static void Describe(Type<FirebaseRemoteConfig>& type);

  bool IsForceOfferUpdateEnabled = false;
  bool IsCharacterHidingEnabled = true;
  bool IsCrossPromoEnabled = true;
  bool IsCrossPromoMapButtonEnabled = true;
  bool NavigateStoreRate = true;
  std::string ForcedVersion;
  std::string OfferedVersion;
  /// The cross-promoted games, as the JSON text the remote value carries; the cross-promotion reads it.
  std::string CrossPromoGames;
  std::string CrossPromoGameIndex = "T2,0,T3,1,VX,2";
  std::string CrossPromoRates;
  /// Custom local notifications, as the JSON text the remote value carries; the notifications read it.
  std::string CustomLocalNotifications;
  std::string TestVersions = "193";
  int AttFlowVersion = 0;
  int MapGiftsReward = 50;
  int NoThanksButtonDelay = 3;
  int HintCost = 50;
  int SkipCost = 50;
  bool firebaseAfterSplashSubsEnabled = true;
  int FreeZennetForRw = 0;
  int GamePlayRwReward = 50;
  int ShopRewardedGift = 50;
  bool ProfileSaveEnabled = true;
  bool ProfileLoadEnabled = true;
  std::string ZennetPointsPrice = "$3.99";
  std::string OstrelsChoicePrice = "$5.99";
  std::string RemoveAdsPrice = "$4.99";
  std::string UltimoPackPrice = "$7.99";
  std::string SubscriptionPrice = "$4.99";
  std::string OstrelsChoice2Price = "$5.99";
  std::string UltimoPack2Price = "$7.99";
  std::string ZennetPointsDiscountedPrice = "$1.49";
  std::string OstrelsChoiceDiscountedPrice = "$2.99";
  std::string RemoveAdsDiscountedPrice = "$2.49";
  int AfterSplashSubsExitButtonDelay = 0;
  int FreeHintPopupExitButtonDelay = 0;
  int ConditionalOfferDuration = 30;
  int ConditionalOfferDiscountPercentage = 50;
  int IapOfferCloseButtonDelay = 5;
  bool MultiplyEcpmForTesters = false;
  std::string subscriptionPageOrder = "01234567";
  std::string newSubscriptionPageOrder = "01234567";

  /// HintCost, halved (integer division) while the weekly membership is active.
  int FinalHintCost() const;
  /// SkipCost, halved the same way.
  int FinalSkipCost() const;
  void ResetDebuggableParameters();

  /// Whether the weekly membership is active; the store fills this in. Empty: not active.
  static inline std::function<bool()> isSubscriptionActive;
  /// Where the developer overrides of the forced-update module's "minimumOfferVersion" and "minimumForcedVersion" go.
  static inline std::function<void(const std::string& field, const std::string& value)> overrideForcedUpdateField;
};

}  // namespace tessarel
