// The game's single entry to analytics: one operation per game event, which builds the event's name and parameters
// from the game's vocabulary and sends them through the app analytics and attribution back ends, looked up at every
// send. Events counted once per player are guarded by flags in the preferences.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_records.h"

#include "core/modules/initialization_result.h"
#include "core/runtime/multicast.h"
#include "core/time/date_time.h"
#include "engine/scene/enum_names.h"
#include "services/analytics/analytics_value.h"

namespace tessarel {

/// Parameter names of the vocabulary.
struct Dimensions {
  static constexpr std::string_view Value = "value", Index = "index", Time = "time", Hint = "dim_hint",
                                    Skip = "dim_skip", Level = "dim_level", Question = "dim_question",
                                    ZennetPointEarn = "dim_zennetpoint_earn",
                                    ZennetPointTotal = "dim_zennetpoint_total", From = "dim_from", Day = "dim_day",
                                    Error = "dim_error", Network = "dim_network", Ecpm = "dim_ecpm",
                                    NoAds = "dim_noads", Iap = "dim_iap", Revenue = "revenue",
                                    RevenueCumulative = "revenue_cumulative";
};

/// The preference keys of the vocabulary and their builders ("LevelShow_007").
struct AppConstants {
  static constexpr std::string_view PlayerPrefFirstLoginTime = "PlayerPrefFirstLoginTime";
  static constexpr std::string_view PlayerPrefFirstWeekSevenDayRetention = "PlayerPrefFirstWeekSevenDayRetention",
                                    PlayerPrefFirstWeekFiveDayRetention = "PlayerPrefFirstWeekFiveDayRetention",
                                    PlayerPrefFirstWeekThreeDayRetention = "PlayerPrefFirstWeekThreeDayRetention";
  static constexpr std::string_view DayMarkers[7] = {
      "PlayerPrefFirstDayEnter", "PlayerPrefSecondDayEnter", "PlayerPrefThirdDayEnter",  "PlayerPrefFourthDayEnter",
      "PlayerPrefFifthDayEnter", "PlayerPrefSixthDayEnter",  "PlayerPrefSeventhDayEnter"};

  /// A level number with at least three digits: 7 is "007", 1000 stays "1000".
  static std::string ThreeDigits(std::int32_t levelNo);
  static std::string PlayerPrefLevelShow(std::int32_t levelNo) { return "LevelShow_" + ThreeDigits(levelNo); }
  static std::string PlayerPrefLevelComplete(std::int32_t levelNo) { return "LevelComplete_" + ThreeDigits(levelNo); }
  static std::string PlayerPrefBonusLevelShow(std::string_view category, std::int32_t levelNo);
  static std::string PlayerPrefBonusLevelComplete(std::string_view category, std::int32_t levelNo);
};

/// Where a shop was opened from, and a cross-promotion card clicked; sent by name.
enum class ShopVariant : std::int32_t { None = 0, GameSettings, MapSettings, GamePlay, CompScreen, Map, NoAds };
enum class CrossPromoVariant : std::int32_t { none = 0, map, endmap, endgame, winsmall, winbig };

/// What the vocabulary reads of the rest of the game. Each owner plugs its part in when it loads; a part that is not
/// plugged in reads as 0, false or now.
struct AnalyticsSources {
  /// The profile's integers by name ("Hint", "Skip", "LevelIndex", "Coin", "OpenedLevel").
  std::function<std::int64_t(std::string_view)> profileInt;
  std::function<bool()> noAdsActive;
  std::function<bool()> subscriptionActive;
  /// The question id of the level being played, of a level number, and of a bonus chapter's level.
  std::function<std::int32_t()> currentQuestionId;
  std::function<std::int32_t(std::int32_t levelNo)> questionId;
  std::function<std::int32_t(std::string_view category, std::int32_t levelNo)> bonusQuestionId;
  std::function<bool()> isFirstInstall;
  /// The game's clock, which ignores changes of the device's time.
  std::function<DateTime()> now;
};

class AnalyticsManager {
 public:
  static void SetSources(AnalyticsSources sources);
  /// Plugs the game's own readers into every source still empty, and subscribes the revenue handlers to the banner,
  /// interstitial and rewarded-video facades and to the cumulative milestones. Runs once the first scene has loaded;
  /// a second call changes nothing.
  static void Initialize();

  /// Raised after each revenue record has been processed.
  static Multicast<AdRecord, AdRevenueRecord>& RevenueDataObtained();
  /// One paid impression: tester multiplier, then the milestone, band and impression events.
  static void OnRevenueDataObtained(const AdRecord& adData, const AdRevenueRecord& adRevenueData);
  /// One cumulative milestone crossed (in dollars), with the new total.
  static void OnCpmCumulativeThresholdPassed(float threshold, double cumulativeRevenueInDollars);
  /// The analytics module's result (any).
  static void WhenReady(std::function<void(InitializationResult)> callback);

  /// The five default dimensions, as decimal texts.
  static AnalyticsParameters DefaultParameters();

  static void OnLevelStart(std::int32_t levelNo);
  static void OnLevelComplete(std::int32_t levelNo);
  static void OnLevelSkip(std::int32_t levelNo);
  static void OnLevelHint(std::int32_t levelNo);
  static void OnLevelRate(std::int32_t levelNo, bool isLiked);
  static void OnBonusLevelStart(std::string_view category, std::int32_t levelNo);
  static void OnBonusLevelSkip(std::string_view category, std::int32_t levelNo);
  static void OnBonusLevelComplete(std::string_view category, std::int32_t levelNo);
  static void OnFollowUsClick();
  static void OnShareClick();
  static void OnRateClick(std::int32_t rate);
  static void OnIAPPurchaseRequest(const std::string& productId, const std::string& currencyCode, float price);
  static void OnCrossPromoClick(CrossPromoVariant variant);
  static void OnShopButtonClick(ShopVariant variant);
  /// Counts the distinct days of the first week on which it ran and sends the retention events once each.
  static void FirstWeekRetentionCheck();
  static void OnAfterSplashSubscriptionScreenShow(std::int32_t pageIndex);
  static void OnAfterSplashSubscriptionScreenClose();
  static void OnAfterSplashSubscriptionRequest();
  static void OnAfterSplashSubscriptionSuccess();
  static void OnAfterSplashSubscriptionFemale25Plus();
  static void OnCustomModuleInitialization(const std::string& moduleName, double initializationDuration,
                                           InitializationResult initializationResult);
  static void OnNotificationOpened();
  /// "ad_<action in lower case>" with the record's platform, network, unit and placement (each only when set).
  static void SendAdActionToFirebase(AdAction adAction, const AdDTO& adData);

  struct Debugging {
    static void SendLevelEvents(std::int32_t levelNo);
    static void SendBonusLevelEvents(std::string_view category, std::int32_t levelNo);
  };

  /// The date stored under "PlayerPrefFirstLoginTime"; stores and gives now when absent.
  static DateTime FirstLoginDateTime();
};

/// The per-record steps of the game's revenue events.
struct GarvikTessarelUtility {
  /// A band: the event name, then lowest eCPM, highest eCPM (both inclusive) and the number of sends.
  using Bands = std::vector<std::pair<std::string, std::vector<double>>>;

  static void ProcessAndSendRevenueData(const AdRecord& adData, const AdRevenueRecord& adRevenueData);
  static void ProcessAndSendCustomEcpmEvents(const AdRevenueDTO& adRevenueData);
  static void SendRevenueEventInBetween(double ecpm, const Bands* keyAndThresholds);
  static void SendCustomRevenueDataToFirebase(const AdRecord& adData, const AdRevenueDTO& adRevenueData);
  /// The cumulative milestones in dollars, in order, and the ten eCPM bands.
  static const std::vector<float>& CumulativeThresholds();
  static Bands EcpmBands();
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::CrossPromoVariant, {tessarel::CrossPromoVariant::none, "none"},
                    {tessarel::CrossPromoVariant::map, "map"}, {tessarel::CrossPromoVariant::endmap, "endmap"},
                    {tessarel::CrossPromoVariant::endgame, "endgame"},
                    {tessarel::CrossPromoVariant::winsmall, "winsmall"},
                    {tessarel::CrossPromoVariant::winbig, "winbig"});
