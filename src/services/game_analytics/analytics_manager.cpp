/*
 * Turns what happens in the game into events for two services, the app analytics and the
 * attribution service, both looked up through Quillon at each send. Player and level data come
 * through replaceable source functions, which Initialize fills with the game's own readers where
 * none was given. Level starts and completions are sent once per level, guarded by flags in the
 * preferences. Ad revenue arrives from the three ad kinds, feeds the cumulative total, the eCPM
 * bands and an impression event, and is then passed on to further listeners. Cumulative milestones
 * come back through a separate callback.
 */
#include "services/game_analytics/analytics_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "core/extensions/preferences_ext.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "core/time/utc_clock.h"
#include "engine/scene/enum_names.h"
#include "engine/storage/preferences.h"
#include "sdk/firebase.h"
#include "services/analytics/quillon.h"

#include "ads/ads_manager.h"
#include "ads/garvik.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/game/game_manager.h"
#include "app/levels/level_manager.h"
#include "app/startup/app_manager.h"
#include "commerce/iap_manager.h"
#include "commerce/revenue/cpm_event_controller.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/log.h"
#include "engine/text/format.h"
#include "profile/models/bonus_category.h"
#include "profile/profile_manager.h"

// These names are sent as the origin in the "shop_click" event, so changing one changes the
// reported data.
TESSAREL_ENUM_NAMES(tessarel::ShopVariant, {tessarel::ShopVariant::None, "None"},
                    {tessarel::ShopVariant::GameSettings, "GameSettings"},
                    {tessarel::ShopVariant::MapSettings, "MapSettings"}, {tessarel::ShopVariant::GamePlay, "GamePlay"},
                    {tessarel::ShopVariant::CompScreen, "CompScreen"}, {tessarel::ShopVariant::Map, "Map"},
                    {tessarel::ShopVariant::NoAds, "NoAds"});

namespace tessarel {

namespace {

using Names = sdk::AnalyticsNames;

// One shared set, built on first use; SetSources replaces it and Initialize completes it.
AnalyticsSources& Sources() {
  static AnalyticsSources sources;
  return sources;
}

Logger& Log() { return Logging::GetLogger("AnalyticsManager"); }
Preferences& Prefs() { return AppStorage::preferences(); }

// The readers below answer 0 or false while their source is unset, so an event can still be sent
// before the sources are in place.
std::int64_t Profile(std::string_view name) { return Sources().profileInt ? Sources().profileInt(name) : 0; }
bool Holds(const std::function<bool()>& source) { return source && source(); }
std::int32_t CurrentQuestion() { return Sources().currentQuestionId ? Sources().currentQuestionId() : 0; }
std::int32_t QuestionOf(std::int32_t levelNo) { return Sources().questionId ? Sources().questionId(levelNo) : 0; }
std::int32_t BonusQuestionOf(std::string_view category, std::int32_t levelNo) {
  return Sources().bonusQuestionId ? Sources().bonusQuestionId(category, levelNo) : 0;
}
// Uses the plugged clock when there is one, so the retention and 48-hour rules follow the same
// time as the rest of the game.
DateTime Now() { return Sources().now ? Sources().now() : UtcNow(); }

// Either service can be absent; callers test the pointer and then drop the event.
IFirebaseAnalyticsService* App() { return Quillon::Service<IFirebaseAnalyticsService>(); }
IAdjustAnalyticsService* Attribution() { return Quillon::Service<IAdjustAnalyticsService>(); }

void AppCustom(const std::string& name, const OptionalParameters& parameters) {
  if (auto* app = App()) app->SendCustom(name, parameters);
}
void AttributionCustom(const std::string& name) {
  if (auto* attribution = Attribution()) attribution->SendCustom(name, std::nullopt);
}

// The question goes in as a number, while the default parameters carry their numbers as text.
AnalyticsParameters WithQuestion(std::int32_t questionId) {
  AnalyticsParameters table = AnalyticsManager::DefaultParameters();
  table.emplace_back(Dimensions::Question, questionId);
  return table;
}

// The level is not padded here: category "Foo" and level 7 give "Foo_7", unlike the preference
// keys, which use three digits.
std::string BonusLevelName(std::string_view category, std::int32_t levelNo) {
  return fmt::format("{}_{}", category, levelNo);
}

// A flag that was never written reads as false, meaning the event has not been recorded yet.
bool Flagged(const std::string& key) { return PreferencesExt::GetBool(Prefs(), key, false); }
void Flag(const std::string& key) { PreferencesExt::SetBool(Prefs(), key, true); }

void AfterSplash(const std::string& name) {
  Log().Debug(name);
  AppCustom(name, std::nullopt);
}

bool FirstInstall() { return Holds(Sources().isFirstInstall); }

/// Marks today in the first week and counts the days marked so far.
int CountRetentionDays(int days) {
  // Day 0 is the first 24 hours. With days 0 and 2 marked and today being day 4, the loop counts
  // two old markers, sets the third and returns 3. A day outside 0 to 6 sets no marker.
  int count = 0;
  for (int index = 0; index < 7; ++index) {
    const std::string_view marker = AppConstants::DayMarkers[index];
    // A marker already set for today is counted but not written again, so several starts on one
    // day count once.
    if (Prefs().Has(marker)) {
      ++count;
    } else if (index == days) {
      Prefs().SetInt(marker, 1);
      ++count;
    }
  }
  return count;
}

void SendRetentionOnce(std::string_view flag, const std::string& name) {
  // Only the presence of the key matters, so each retention event goes out at most once while the
  // preferences are kept.
  if (Prefs().Has(flag)) return;
  AttributionCustom(name);
  PreferencesExt::SetBool(Prefs(), flag, true);
}

}  // namespace

// Three is a minimum width: 7 gives "007" and 1234 stays "1234".
std::string AppConstants::ThreeDigits(std::int32_t levelNo) { return fmt::format("{:03}", levelNo); }

// The key for category "Foo" and level 7 is "BonusLevelShow_Foo_007". Changing the pattern would
// make levels already reported look new.
std::string AppConstants::PlayerPrefBonusLevelShow(std::string_view category, std::int32_t levelNo) {
  return fmt::format("BonusLevelShow_{}_{}", category, ThreeDigits(levelNo));
}

// Kept apart from the show key, so start and completion of the same level are recorded
// independently.
std::string AppConstants::PlayerPrefBonusLevelComplete(std::string_view category, std::int32_t levelNo) {
  return fmt::format("BonusLevelComplete_{}_{}", category, ThreeDigits(levelNo));
}

// Replaces the whole set. Sources given before Initialize are kept and the empty ones filled; a
// set given afterwards keeps its gaps until Initialize runs again.
void AnalyticsManager::SetSources(AnalyticsSources sources) { Sources() = std::move(sources); }

void AnalyticsManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Quillon::Instance().WhenReady(std::move(callback));
}

AnalyticsParameters AnalyticsManager::DefaultParameters() {
  // Counts the two ways of being free of ads: 0 for neither, 1 for one of them, 2 when both are
  // active.
  const int noAds = (Holds(Sources().noAdsActive) ? 1 : 0) + (Holds(Sources().subscriptionActive) ? 1 : 0);
  return {{std::string(Dimensions::Hint), std::to_string(Profile("Hint"))},
          {std::string(Dimensions::Skip), std::to_string(Profile("Skip"))},
          {std::string(Dimensions::Level), std::to_string(Profile("LevelIndex"))},
          {std::string(Dimensions::ZennetPointTotal), std::to_string(Profile("Coin"))},
          {std::string(Dimensions::NoAds), std::to_string(noAds)}};
}

// Reports the first view of a level only; the flag in the preferences makes later starts return at
// once.
void AnalyticsManager::OnLevelStart(std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefLevelShow(levelNo);
  if (Flagged(flag)) return;
  const std::int32_t question = CurrentQuestion();
  const AnalyticsParameters table = WithQuestion(question);
  if (auto* app = App()) app->SendLevelStart(std::to_string(levelNo), table);
  Flag(flag);
  // Level 7 gives "level_view_007".
  const std::string name = "level_view_" + AppConstants::ThreeDigits(levelNo);
  AttributionCustom(name);
  // Two chosen levels also go to the app service under their own names, "level_view_030" and
  // "level_view_300", with the full parameters.
  if (levelNo == 30 || levelNo == 300) AppCustom(name, table);
  // Sent for every first view, with only the question, here as text.
  AppCustom("ev_level_show", AnalyticsParameters{{std::string(Dimensions::Question), std::to_string(question)}});
}

void AnalyticsManager::OnLevelComplete(std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefLevelComplete(levelNo);
  if (Flagged(flag)) return;
  const std::int32_t question = CurrentQuestion();
  // Not const, because the currency is appended further down for some levels.
  AnalyticsParameters table = WithQuestion(question);
  if (auto* app = App()) app->SendLevelEnd(std::to_string(levelNo), true, table);
  Flag(flag);
  const std::string name = "level_complete_" + AppConstants::ThreeDigits(levelNo);
  AttributionCustom(name);
  // Levels 10, 50 and 100 also get an event of their own, such as "level_complete_010". The
  // currency is added after the level-end call, so that call does not carry it.
  if (levelNo == 10 || levelNo == 50 || levelNo == 100) {
    table.emplace_back("curren_code", std::string("USD"));
    AppCustom(name, table);
  }
  AppCustom("ev_level_complete", AnalyticsParameters{{std::string(Dimensions::Question), std::to_string(question)}});
}

// Has no flag, so each skip is reported, as an unsuccessful level end. The question is looked up
// from the level number, not taken from the level being played.
void AnalyticsManager::OnLevelSkip(std::int32_t levelNo) {
  if (auto* app = App()) app->SendLevelEnd(std::to_string(levelNo), false, WithQuestion(QuestionOf(levelNo)));
}

void AnalyticsManager::OnLevelHint(std::int32_t levelNo) {
  // The question is the current one, while the level name comes from the argument, so the call
  // fits the level being played.
  AnalyticsParameters table = WithQuestion(CurrentQuestion());
  table.emplace_back(Names::ParameterLevelName, std::to_string(levelNo));
  AppCustom("level_hint", table);
}

void AnalyticsManager::OnLevelRate(std::int32_t levelNo, bool isLiked) {
  AnalyticsParameters table = WithQuestion(QuestionOf(levelNo));
  // Sent as the text "True" or "False", not as a boolean.
  table.emplace_back(Names::ParameterSuccess, std::string(isLiked ? "True" : "False"));
  AppCustom("ev_level_like", table);
}

// Bonus levels go to the app service only, once per pair of category and level.
void AnalyticsManager::OnBonusLevelStart(std::string_view category, std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefBonusLevelShow(category, levelNo);
  if (Flagged(flag)) return;
  if (auto* app = App())
    app->SendLevelStart(BonusLevelName(category, levelNo), WithQuestion(BonusQuestionOf(category, levelNo)));
  Flag(flag);
}

// Reported each time, since no flag is read or set.
void AnalyticsManager::OnBonusLevelSkip(std::string_view category, std::int32_t levelNo) {
  if (auto* app = App())
    app->SendLevelEnd(BonusLevelName(category, levelNo), false, WithQuestion(BonusQuestionOf(category, levelNo)));
}

// Checks its own flag and not the one for the start, so a completion is reported even if no start
// was.
void AnalyticsManager::OnBonusLevelComplete(std::string_view category, std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefBonusLevelComplete(category, levelNo);
  if (Flagged(flag)) return;
  if (auto* app = App())
    app->SendLevelEnd(BonusLevelName(category, levelNo), true, WithQuestion(BonusQuestionOf(category, levelNo)));
  Flag(flag);
}

void AnalyticsManager::OnFollowUsClick() { AppCustom("ev_cr_followus", DefaultParameters()); }

// Builds the event name from the action: one named "Foo" is sent as "ad_foo".
void AnalyticsManager::SendAdActionToFirebase(AdAction adAction, const AdDTO& adData) {
  AnalyticsParameters table;
  const auto add = [&](std::string_view name, const std::string& value) {
    // Empty fields are left out rather than sent as empty values.
    if (!value.empty()) table.emplace_back(std::string(name), value);
  };
  add(sdk::AnalyticsNames::ParameterAdPlatform, adData.MediationSource);
  add(sdk::AnalyticsNames::ParameterAdSource, adData.Source);
  add(sdk::AnalyticsNames::ParameterAdUnitName, adData.Id);
  // The format parameter is filled from the tag here, whereas the impression event further down
  // takes it from the ad's format field.
  add(sdk::AnalyticsNames::ParameterAdFormat, adData.Tag);
  std::string name = "ad_" + EnumName(adAction);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  AppCustom(name, table);
}

void AnalyticsManager::OnShareClick() { AppCustom("ev_cr_share", DefaultParameters()); }

void AnalyticsManager::OnRateClick(std::int32_t rate) {
  // Only 1 to 5 are accepted; 0 or 6 is logged as an error and nothing is sent.
  if (rate < 1 || rate > 5) {
    Log().Error("{0} is not defined.", rate);
    return;
  }
  AnalyticsParameters table = DefaultParameters();
  table.emplace_back(Names::ParameterValue, rate);
  AppCustom("rate", table);
}

// Marks the wish to buy, not the outcome: the product's event name gets "_request" appended, and
// the price is the one passed in.
void AnalyticsManager::OnIAPPurchaseRequest(const std::string& productId, const std::string& currencyCode,
                                            float price) {
  if (auto* app = App())
    app->SendCustomInAppPurchase(QuillonUtility::GetIapEventName(productId) + "_request", productId, currencyCode,
                                 price, std::nullopt);
}

void AnalyticsManager::OnCrossPromoClick(CrossPromoVariant variant) {
  AnalyticsParameters table = DefaultParameters();
  // The origin is sent by its enum name, so renaming a value changes the reported data.
  table.emplace_back(Dimensions::From, EnumName(variant));
  AppCustom("cross_promo_click", table);
}

void AnalyticsManager::OnShopButtonClick(ShopVariant variant) {
  AnalyticsParameters table = DefaultParameters();
  table.emplace_back(Dimensions::From, EnumName(variant));
  AppCustom("shop_click", table);
}

// Reading has a side effect: the first call stores the current time and later calls return it.
// Whichever caller comes first therefore starts the clock for both the retention check and the
// 48-hour wait for band events.
DateTime AnalyticsManager::FirstLoginDateTime() {
  const auto key = AppConstants::PlayerPrefFirstLoginTime;
  if (!Prefs().Has(key)) PreferencesExt::SetDate(Prefs(), key, Now());
  return PreferencesExt::GetDate(Prefs(), key, Now());
}

void AnalyticsManager::FirstWeekRetentionCheck() {
  const float hours = static_cast<float>(Now().ToUniversal().ticks - FirstLoginDateTime().ToUniversal().ticks) /
                      static_cast<float>(DateTime::kTicksPerHour);
  // Days are 24-hour spans since the first login, not calendar days: 50 hours give 2.08, so day 2.
  const int days = static_cast<int>(std::floor(hours / 24));
  // Day 6 is the last one that counts; from day 7 on nothing is marked or sent.
  if (days > 6) return;
  const int count = CountRetentionDays(days);
  // Each limit has its own flag, so all three can be tested on every call. Seven is reached only
  // if the player came on each of the seven days; with days 0, 1 and 4 marked the count is 3 and
  // only the last test passes.
  if (count >= 7) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekSevenDayRetention, "retentionFirstWeek7Days");
  if (count >= 5) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekFiveDayRetention, "retentionFirstWeek5Days");
  if (count >= 3) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekThreeDayRetention, "retentionFirstWeek3Days");
}

void AnalyticsManager::OnAfterSplashSubscriptionScreenShow(std::int32_t pageIndex) {
  // The index starts at 0 and the event name at 1, so index 0 reports page 1.
  AfterSplash(fmt::format("subscription_screen_show_page_{}", pageIndex + 1));
}

void AnalyticsManager::OnAfterSplashSubscriptionScreenClose() {
  // The install state selects between two event names, which keeps the first session's figures
  // apart from later ones; the two methods below choose the same way.
  AfterSplash(FirstInstall() ? "ev_asplash_fs_iap_weeklyvip_close" : "ev_asplash_iap_weeklyvip_close");
}

void AnalyticsManager::OnAfterSplashSubscriptionRequest() {
  AfterSplash(FirstInstall() ? "ev_asplash_fs_iap_weeklyvip_click" : "ev_asplash_iap_weeklyvip_click");
}

void AnalyticsManager::OnAfterSplashSubscriptionSuccess() {
  AfterSplash(FirstInstall() ? "ev_afsplash_fs_iap_weeklyvip_complete" : "ev_asplash_iap_weeklyvip_complete");
}

void AnalyticsManager::OnAfterSplashSubscriptionFemale25Plus() { AfterSplash("AdRevenue_Total_Female25Plus"); }

void AnalyticsManager::OnCustomModuleInitialization(const std::string& moduleName, double initializationDuration,
                                                    InitializationResult initializationResult) {
  // The module name is part of the parameter names: "Foo" sends "Foo_Duration", in seconds, and
  // "Foo_Result" within one shared event.
  const AnalyticsParameters table{{moduleName + "_Duration", initializationDuration},
                                  {moduleName + "_Result", EnumName(initializationResult)}};
  Log().Info("{0}: Initialization complete with result: {1}. It took {2} seconds.", moduleName,
             EnumName(initializationResult), initializationDuration);
  AppCustom("InitializationCompleted", table);
}

void AnalyticsManager::OnNotificationOpened() { AppCustom("ev_notification_opened", std::nullopt); }

// Runs the real methods and so sets the real flags: repeating it for the same level sends only the
// skip again.
void AnalyticsManager::Debugging::SendLevelEvents(std::int32_t levelNo) {
  OnLevelStart(levelNo);
  OnLevelSkip(levelNo);
  OnLevelComplete(levelNo);
}

// The same holds for bonus levels, where start and completion are remembered for each category and
// level.
void AnalyticsManager::Debugging::SendBonusLevelEvents(std::string_view category, std::int32_t levelNo) {
  OnBonusLevelStart(category, levelNo);
  OnBonusLevelSkip(category, levelNo);
  OnBonusLevelComplete(category, levelNo);
}

// --- ad revenue ---

namespace {

/// The milestone suffixes of the cumulative thresholds, in threshold order.
constexpr std::array<std::string_view, 8> kMilestoneSuffixes{"001", "003", "005", "01", "02", "05", "1", "2"};

// Thresholds and suffixes are matched by position: 0.05 at index 2 gives "005". A new threshold
// needs a suffix at the same index, or the lookup would read past the array. The exact float
// comparison relies on the caller passing a value equal to one in the list.
std::optional<std::string_view> MilestoneSuffix(float threshold) {
  const auto& thresholds = GarvikTessarelUtility::CumulativeThresholds();
  for (std::size_t i = 0; i < thresholds.size(); ++i)
    if (thresholds[i] == threshold) return kMilestoneSuffixes[i];
  return std::nullopt;
}

Logger& AdLog() { return Garvik::Instance().logger(); }

/// The game's own readers, for every source the game has not been given otherwise.
void PlugGameSources() {
  // Only empty sources are filled, so those supplied through SetSources win and a second call
  // changes nothing.
  AnalyticsSources& sources = Sources();
  if (!sources.profileInt) {
    sources.profileInt = [](std::string_view name) -> std::int64_t {
      // The manager is fetched at each call rather than captured, so one created later is picked
      // up. Until it is ready the value is 0.
      ProfileManager* profile = ProfileManager::Instance();
      return profile && profile->IsReady() ? profile->Get<std::int32_t>(name) : 0;
    };
  }
  if (!sources.noAdsActive) sources.noAdsActive = [] { return IapManager::IsNoAdsActive(); };
  if (!sources.subscriptionActive) sources.subscriptionActive = [] { return IapManager::IsSubscriptionActive(); };
  if (!sources.currentQuestionId) {
    sources.currentQuestionId = [] {
      LevelManager* levels = LevelManager::Instance();
      return levels ? levels->CurrentQuestionId() : 0;
    };
  }
  if (!sources.questionId) {
    sources.questionId = [](std::int32_t levelNo) {
      // Needed only as the call's second argument; its value is not used afterwards.
      int defaultLevelNo = 0;
      return RemoteConfigManager::GetQuestionId(levelNo, defaultLevelNo);
    };
  }
  if (!sources.bonusQuestionId) {
    sources.bonusQuestionId = [](std::string_view category, std::int32_t levelNo) {
      // The category arrives as text; one that matches no enum name gives question 0.
      const auto parsed = ParseEnum<BonusCategory>(category);
      return parsed ? RemoteConfigManager::GetBonusQuestionId(*parsed, levelNo) : 0;
    };
  }
  if (!sources.isFirstInstall) sources.isFirstInstall = [] { return AppManager::IsFirstInstall(); };
  if (!sources.now) sources.now = [] { return GameManager::Now(); };
}

// Keeps the callback objects alive under a fixed identity, because the same objects must be passed
// to both Remove and Add.
struct RevenueSubscriptions {
  Callback<AdRecord, AdRevenueRecord> revenue{
      [](const AdRecord& ad, const AdRevenueRecord& revenue) { AnalyticsManager::OnRevenueDataObtained(ad, revenue); }};
  Callback<float, double> milestone{
      [](float threshold, double total) { AnalyticsManager::OnCpmCumulativeThresholdPassed(threshold, total); }};
};

RevenueSubscriptions& Subscriptions() {
  static RevenueSubscriptions subscriptions;
  return subscriptions;
}

}  // namespace

void AnalyticsManager::Initialize() {
  // The sources come before the subscriptions, so the first revenue event already finds real
  // player data.
  PlugGameSources();
  auto& subscriptions = Subscriptions();
  for (AdEvents* events : std::initializer_list<AdEvents*>{&Garvik::Banner().Events(), &Garvik::Interstitial().Events(),
                                                           &Garvik::RewardedVideo().Events()}) {
    // Removing before adding leaves one subscription however often Initialize runs; a double one
    // would report the same revenue twice.
    events->RevenueDataObtained.Remove(subscriptions.revenue);
    events->RevenueDataObtained.Add(subscriptions.revenue);
  }
  CpmEventController::OnCpmCumulativeThresholdPassed().Remove(subscriptions.milestone);
  CpmEventController::OnCpmCumulativeThresholdPassed().Add(subscriptions.milestone);
}

Multicast<AdRecord, AdRevenueRecord>& AnalyticsManager::RevenueDataObtained() {
  static Multicast<AdRecord, AdRevenueRecord> event;
  return event;
}

void AnalyticsManager::OnRevenueDataObtained(const AdRecord& adData, const AdRevenueRecord& adRevenueData) {
  // The tester multiplier changes the shared record itself: every later reader sees the multiplied values.
  if (adRevenueData && Garvik::IsTesterDevice() && RemoteConfigManager::FirebaseConfig().MultiplyEcpmForTesters)
    adRevenueData->SetEcpm(adRevenueData->Ecpm() * 100);
  // Runs after the tester multiplier, so an eCPM of 200 on such a device is processed as 20000 and
  // falls into the first band.
  GarvikTessarelUtility::ProcessAndSendRevenueData(adData, adRevenueData);
  // Raised after the game's own sends, and also when the revenue record is null, so listeners must
  // check it.
  RevenueDataObtained().Raise(adData, adRevenueData);
}

// Each milestone goes to both services; a threshold without a suffix is sent to neither and logs a
// warning for each.
void AnalyticsManager::OnCpmCumulativeThresholdPassed(float threshold, double cumulativeRevenueInDollars) {
  const auto suffix = MilestoneSuffix(threshold);
  if (suffix) {
    // Threshold 0.05 gives "CPMCumulativeGreaterthan005". The value sent is the total reached,
    // which may lie above the threshold.
    AppCustom("CPMCumulativeGreaterthan" + std::string(*suffix),
              AnalyticsParameters{{std::string(sdk::AnalyticsNames::ParameterCurrency), std::string("USD")},
                                  {std::string(sdk::AnalyticsNames::ParameterValue), cumulativeRevenueInDollars}});
  } else {
    Quillon::Instance().logger().Warning(FormatValue(FormatArg(threshold)) + " event is not sent for firebase.");
  }
  if (suffix) {
    if (auto* attribution = Attribution()) {
      // The attribution service gets two events: one that carries the revenue, and one without
      // parameters that only counts how often the milestone was passed.
      attribution->SendECPMEvent("CPMCumulativeGreaterthan" + std::string(*suffix), cumulativeRevenueInDollars, "USD");
      attribution->SendCustom("CPMCumulativeCountGreaterthan" + std::string(*suffix), std::nullopt);
    }
  } else {
    Quillon::Instance().logger().Warning(FormatValue(FormatArg(threshold)) + " event is not sent for adjust.");
  }
}

const std::vector<float>& GarvikTessarelUtility::CumulativeThresholds() {
  // The order must match the milestone suffixes, which are found by index.
  static const std::vector<float> thresholds{0.01f, 0.03f, 0.05f, 0.1f, 0.2f, 0.5f, 1.0f, 2.0f};
  return thresholds;
}

GarvikTessarelUtility::Bands GarvikTessarelUtility::EcpmBands() {
  // Each row holds the lowest eCPM, the highest eCPM and the number of sends. The bounds are a
  // hundred times the figures in the name, so 100 to 300 becomes 10000 to 30099, just below the
  // next band. The last band has no practical upper end.
  return {{"CPMBetween100_300", {10000, 30099, 1}},     {"CPMBetween301_500", {30100, 50099, 2}},
          {"CPMBetween501_700", {50100, 70099, 3}},     {"CPMBetween701_900", {70100, 90099, 4}},
          {"CPMBetween901_1100", {90100, 110099, 5}},   {"CPMBetween1101_1300", {110100, 130099, 6}},
          {"CPMBetween1301_1500", {130100, 150099, 7}}, {"CPMBetween1501_1700", {150100, 170099, 8}},
          {"CPMBetween1701_1900", {170100, 190099, 9}}, {"CPMgreaterthan1901", {190100, DBL_MAX, 10}}};
}

void GarvikTessarelUtility::ProcessAndSendRevenueData(const AdRecord& adData, const AdRevenueRecord& adRevenueData) {
  // Without a revenue record there is nothing to compute, so the error is logged and none of the
  // three steps below runs.
  if (!adRevenueData) {
    LogException("GarvikTessarelUtility", std::invalid_argument("adRevenueData cannot be null."));
    return;
  }
  try {
    // Guarded separately, so an exception in the cumulative total does not stop the band events
    // and the impression event.
    CpmEventController::ProcessCumulativeEcpm(adRevenueData->Ecpm(), CumulativeThresholds());
  } catch (const std::exception& error) {
    LogException("GarvikTessarelUtility", std::runtime_error(std::string("ProcessCumulativeEcpm; ") + error.what()));
  }
  ProcessAndSendCustomEcpmEvents(*adRevenueData);
  SendCustomRevenueDataToFirebase(adData, *adRevenueData);
}

void GarvikTessarelUtility::ProcessAndSendCustomEcpmEvents(const AdRevenueDTO& adRevenueData) {
  const Bands bands = EcpmBands();
  SendRevenueEventInBetween(adRevenueData.Ecpm(), &bands);
}

void GarvikTessarelUtility::SendRevenueEventInBetween(double ecpm, const Bands* keyAndThresholds) {
  // No bands means no work; this also avoids reading the first login time for nothing.
  if (!keyAndThresholds || keyAndThresholds->empty()) return;
  const auto since = Now().ToUniversal().ticks - AnalyticsManager::FirstLoginDateTime().ToUniversal().ticks;
  // Band events begin only once more than 48 hours have passed since the first login; at exactly
  // 48 hours nothing is sent yet.
  if (since <= 48 * DateTime::kTicksPerHour) return;
  const double revenue = CpmEventUtility::EcpmToRevenueUsd(ecpm);
  for (const auto& [name, row] : *keyAndThresholds) {
    if (name.empty()) continue;
    // All three values are read below, so a shorter row is logged and skipped while the other
    // bands are still tried.
    if (row.size() < 3) {
      AdLog().Error("Revenue event thresholds are not given properly.");
      continue;
    }
    // Both bounds belong to the band.
    if (ecpm < row[0] || ecpm > row[1]) continue;
    auto* attribution = Attribution();
    // The event is repeated as often as the row says, each time with the full revenue: an eCPM of
    // 60000 falls into "CPMBetween501_700" and is sent three times. Without the service the loop
    // does not start.
    for (int i = 0; attribution && i < static_cast<int>(row[2]); ++i) attribution->SendECPMEvent(name, revenue, "USD");
  }
}

void GarvikTessarelUtility::SendCustomRevenueDataToFirebase(const AdRecord& adData, const AdRevenueDTO& adRevenueData) {
  using Names = sdk::AnalyticsNames;
  const AdDTO empty;
  // A missing ad record is replaced by an empty one, so the revenue is still reported, with
  // default ad fields. The reference stays valid because the empty record lives until the function
  // ends.
  const AdDTO& ad = adData ? *adData : empty;
  AdsManager* ads = AdsManager::Instance();
  // This is the last interstitial requested, whatever kind of ad earned the revenue; without an
  // ads manager it is None.
  const IntersType pending = ads ? ads->LastRequestedInter() : IntersType::None;
  // Two levels are sent: the level name from the profile's "LevelIndex" and "MaxLevel" from its
  // "OpenedLevel".
  AppCustom("ad_impression_log",
            AnalyticsParameters{{std::string(Names::ParameterAdPlatform), ad.MediationSource},
                                {std::string(Names::ParameterAdSource), ad.Source},
                                {std::string(Names::ParameterAdUnitName), ad.Id},
                                {std::string(Names::ParameterAdFormat), ad.Format},
                                {std::string(Names::ParameterValue), adRevenueData.Revenue()},
                                {std::string(Names::ParameterCurrency), std::string("USD")},
                                {std::string(Dimensions::From), EnumName(pending)},
                                {std::string(Names::ParameterLevelName), std::to_string(Profile("LevelIndex"))},
                                {"MaxLevel", std::to_string(Profile("OpenedLevel"))},
                                {std::string(Dimensions::ZennetPointTotal), std::to_string(Profile("Coin"))}});
  AdLog().Debug("Sent ad revenue event to Firebase: {0}; {1}; {2}; {3}; {4}", adRevenueData.Revenue(), ad.Source, ad.Id,
                ad.Format, ad.MediationSource);
}

namespace {

void InjectAnalyticsManager() { AnalyticsManager::Initialize(); }

}  // namespace

// Ties the setup to the hook after the first scene; revenue raised before that does not reach this
// class.
TESSAREL_LOAD_HOOK(AfterFirstScene, InjectAnalyticsManager);

}  // namespace tessarel
