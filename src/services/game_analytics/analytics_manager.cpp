#include "services/game_analytics/analytics_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/extensions/preferences_ext.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "core/time/utc_clock.h"
#include "engine/scene/enum_names.h"
#include "engine/storage/preferences.h"
#include "sdk/firebase.h"
#include "services/analytics/quillon.h"

TESSAREL_ENUM_NAMES(tessarel::ShopVariant, {tessarel::ShopVariant::None, "None"},
                    {tessarel::ShopVariant::GameSettings, "GameSettings"},
                    {tessarel::ShopVariant::MapSettings, "MapSettings"}, {tessarel::ShopVariant::GamePlay, "GamePlay"},
                    {tessarel::ShopVariant::CompScreen, "CompScreen"}, {tessarel::ShopVariant::Map, "Map"},
                    {tessarel::ShopVariant::NoAds, "NoAds"});

namespace tessarel {

namespace {

using Names = sdk::AnalyticsNames;

AnalyticsSources& Sources() {
  static AnalyticsSources sources;
  return sources;
}

Logger& Log() { return Logging::GetLogger("AnalyticsManager"); }
Preferences& Prefs() { return AppStorage::preferences(); }

std::int64_t Profile(std::string_view name) { return Sources().profileInt ? Sources().profileInt(name) : 0; }
bool Holds(const std::function<bool()>& source) { return source && source(); }
std::int32_t CurrentQuestion() { return Sources().currentQuestionId ? Sources().currentQuestionId() : 0; }
std::int32_t QuestionOf(std::int32_t levelNo) { return Sources().questionId ? Sources().questionId(levelNo) : 0; }
std::int32_t BonusQuestionOf(std::string_view category, std::int32_t levelNo) {
  return Sources().bonusQuestionId ? Sources().bonusQuestionId(category, levelNo) : 0;
}
DateTime Now() { return Sources().now ? Sources().now() : UtcNow(); }

IFirebaseAnalyticsService* App() { return Quillon::Service<IFirebaseAnalyticsService>(); }
IAdjustAnalyticsService* Attribution() { return Quillon::Service<IAdjustAnalyticsService>(); }

void AppCustom(const std::string& name, const OptionalParameters& parameters) {
  if (auto* app = App()) app->SendCustom(name, parameters);
}
void AttributionCustom(const std::string& name) {
  if (auto* attribution = Attribution()) attribution->SendCustom(name, std::nullopt);
}

AnalyticsParameters WithQuestion(std::int32_t questionId) {
  AnalyticsParameters table = AnalyticsManager::DefaultParameters();
  table.emplace_back(Dimensions::Question, questionId);
  return table;
}

std::string BonusLevelName(std::string_view category, std::int32_t levelNo) {
  return fmt::format("{}_{}", category, levelNo);
}

bool Flagged(const std::string& key) { return PreferencesExt::GetBool(Prefs(), key, false); }
void Flag(const std::string& key) { PreferencesExt::SetBool(Prefs(), key, true); }

void AfterSplash(const std::string& name) {
  Log().Debug(name);
  AppCustom(name, std::nullopt);
}

bool FirstInstall() { return Holds(Sources().isFirstInstall); }

/// Marks today in the first week and counts the days marked so far.
int CountRetentionDays(int days) {
  int count = 0;
  for (int index = 0; index < 7; ++index) {
    const std::string_view marker = AppConstants::DayMarkers[index];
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
  if (Prefs().Has(flag)) return;
  AttributionCustom(name);
  PreferencesExt::SetBool(Prefs(), flag, true);
}

}  // namespace

std::string AppConstants::ThreeDigits(std::int32_t levelNo) { return fmt::format("{:03}", levelNo); }

std::string AppConstants::PlayerPrefBonusLevelShow(std::string_view category, std::int32_t levelNo) {
  return fmt::format("BonusLevelShow_{}_{}", category, ThreeDigits(levelNo));
}

std::string AppConstants::PlayerPrefBonusLevelComplete(std::string_view category, std::int32_t levelNo) {
  return fmt::format("BonusLevelComplete_{}_{}", category, ThreeDigits(levelNo));
}

void AnalyticsManager::SetSources(AnalyticsSources sources) { Sources() = std::move(sources); }

void AnalyticsManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Quillon::Instance().WhenReady(std::move(callback));
}

AnalyticsParameters AnalyticsManager::DefaultParameters() {
  const int noAds = (Holds(Sources().noAdsActive) ? 1 : 0) + (Holds(Sources().subscriptionActive) ? 1 : 0);
  return {{std::string(Dimensions::Hint), std::to_string(Profile("Hint"))},
          {std::string(Dimensions::Skip), std::to_string(Profile("Skip"))},
          {std::string(Dimensions::Level), std::to_string(Profile("LevelIndex"))},
          {std::string(Dimensions::ZennetPointTotal), std::to_string(Profile("Coin"))},
          {std::string(Dimensions::NoAds), std::to_string(noAds)}};
}

void AnalyticsManager::OnLevelStart(std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefLevelShow(levelNo);
  if (Flagged(flag)) return;
  const std::int32_t question = CurrentQuestion();
  const AnalyticsParameters table = WithQuestion(question);
  if (auto* app = App()) app->SendLevelStart(std::to_string(levelNo), table);
  Flag(flag);
  const std::string name = "level_view_" + AppConstants::ThreeDigits(levelNo);
  AttributionCustom(name);
  if (levelNo == 30 || levelNo == 300) AppCustom(name, table);
  AppCustom("ev_level_show", AnalyticsParameters{{std::string(Dimensions::Question), std::to_string(question)}});
}

void AnalyticsManager::OnLevelComplete(std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefLevelComplete(levelNo);
  if (Flagged(flag)) return;
  const std::int32_t question = CurrentQuestion();
  AnalyticsParameters table = WithQuestion(question);
  if (auto* app = App()) app->SendLevelEnd(std::to_string(levelNo), true, table);
  Flag(flag);
  const std::string name = "level_complete_" + AppConstants::ThreeDigits(levelNo);
  AttributionCustom(name);
  if (levelNo == 10 || levelNo == 50 || levelNo == 100) {
    table.emplace_back("curren_code", std::string("USD"));
    AppCustom(name, table);
  }
  AppCustom("ev_level_complete", AnalyticsParameters{{std::string(Dimensions::Question), std::to_string(question)}});
}

void AnalyticsManager::OnLevelSkip(std::int32_t levelNo) {
  if (auto* app = App()) app->SendLevelEnd(std::to_string(levelNo), false, WithQuestion(QuestionOf(levelNo)));
}

void AnalyticsManager::OnLevelHint(std::int32_t levelNo) {
  AnalyticsParameters table = WithQuestion(CurrentQuestion());
  table.emplace_back(Names::ParameterLevelName, std::to_string(levelNo));
  AppCustom("level_hint", table);
}

void AnalyticsManager::OnLevelRate(std::int32_t levelNo, bool isLiked) {
  AnalyticsParameters table = WithQuestion(QuestionOf(levelNo));
  table.emplace_back(Names::ParameterSuccess, std::string(isLiked ? "True" : "False"));
  AppCustom("ev_level_like", table);
}

void AnalyticsManager::OnBonusLevelStart(std::string_view category, std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefBonusLevelShow(category, levelNo);
  if (Flagged(flag)) return;
  if (auto* app = App())
    app->SendLevelStart(BonusLevelName(category, levelNo), WithQuestion(BonusQuestionOf(category, levelNo)));
  Flag(flag);
}

void AnalyticsManager::OnBonusLevelSkip(std::string_view category, std::int32_t levelNo) {
  if (auto* app = App())
    app->SendLevelEnd(BonusLevelName(category, levelNo), false, WithQuestion(BonusQuestionOf(category, levelNo)));
}

void AnalyticsManager::OnBonusLevelComplete(std::string_view category, std::int32_t levelNo) {
  const std::string flag = AppConstants::PlayerPrefBonusLevelComplete(category, levelNo);
  if (Flagged(flag)) return;
  if (auto* app = App())
    app->SendLevelEnd(BonusLevelName(category, levelNo), true, WithQuestion(BonusQuestionOf(category, levelNo)));
  Flag(flag);
}

void AnalyticsManager::OnFollowUsClick() { AppCustom("ev_cr_followus", DefaultParameters()); }

void AnalyticsManager::SendAdActionToFirebase(AdAction adAction, const AdDTO& adData) {
  AnalyticsParameters table;
  const auto add = [&](std::string_view name, const std::string& value) {
    if (!value.empty()) table.emplace_back(std::string(name), value);
  };
  add(sdk::AnalyticsNames::ParameterAdPlatform, adData.MediationSource);
  add(sdk::AnalyticsNames::ParameterAdSource, adData.Source);
  add(sdk::AnalyticsNames::ParameterAdUnitName, adData.Id);
  add(sdk::AnalyticsNames::ParameterAdFormat, adData.Tag);
  std::string name = "ad_" + EnumName(adAction);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  AppCustom(name, table);
}

void AnalyticsManager::OnShareClick() { AppCustom("ev_cr_share", DefaultParameters()); }

void AnalyticsManager::OnRateClick(std::int32_t rate) {
  if (rate < 1 || rate > 5) {
    Log().Error("{0} is not defined.", rate);
    return;
  }
  AnalyticsParameters table = DefaultParameters();
  table.emplace_back(Names::ParameterValue, rate);
  AppCustom("rate", table);
}

void AnalyticsManager::OnIAPPurchaseRequest(const std::string& productId, const std::string& currencyCode,
                                            float price) {
  if (auto* app = App())
    app->SendCustomInAppPurchase(QuillonUtility::GetIapEventName(productId) + "_request", productId, currencyCode,
                                 price, std::nullopt);
}

void AnalyticsManager::OnCrossPromoClick(CrossPromoVariant variant) {
  AnalyticsParameters table = DefaultParameters();
  table.emplace_back(Dimensions::From, EnumName(variant));
  AppCustom("cross_promo_click", table);
}

void AnalyticsManager::OnShopButtonClick(ShopVariant variant) {
  AnalyticsParameters table = DefaultParameters();
  table.emplace_back(Dimensions::From, EnumName(variant));
  AppCustom("shop_click", table);
}

DateTime AnalyticsManager::FirstLoginDateTime() {
  const auto key = AppConstants::PlayerPrefFirstLoginTime;
  if (!Prefs().Has(key)) PreferencesExt::SetDate(Prefs(), key, Now());
  return PreferencesExt::GetDate(Prefs(), key, Now());
}

void AnalyticsManager::FirstWeekRetentionCheck() {
  const float hours = static_cast<float>(Now().ToUniversal().ticks - FirstLoginDateTime().ToUniversal().ticks) /
                      static_cast<float>(DateTime::kTicksPerHour);
  const int days = static_cast<int>(std::floor(hours / 24));
  if (days > 6) return;
  const int count = CountRetentionDays(days);
  if (count >= 7) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekSevenDayRetention, "retentionFirstWeek7Days");
  if (count >= 5) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekFiveDayRetention, "retentionFirstWeek5Days");
  if (count >= 3) SendRetentionOnce(AppConstants::PlayerPrefFirstWeekThreeDayRetention, "retentionFirstWeek3Days");
}

void AnalyticsManager::OnAfterSplashSubscriptionScreenShow(std::int32_t pageIndex) {
  AfterSplash(fmt::format("subscription_screen_show_page_{}", pageIndex + 1));
}

void AnalyticsManager::OnAfterSplashSubscriptionScreenClose() {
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
  const AnalyticsParameters table{{moduleName + "_Duration", initializationDuration},
                                  {moduleName + "_Result", EnumName(initializationResult)}};
  Log().Info("{0}: Initialization complete with result: {1}. It took {2} seconds.", moduleName,
             EnumName(initializationResult), initializationDuration);
  AppCustom("InitializationCompleted", table);
}

void AnalyticsManager::OnNotificationOpened() { AppCustom("ev_notification_opened", std::nullopt); }

void AnalyticsManager::Debugging::SendLevelEvents(std::int32_t levelNo) {
  OnLevelStart(levelNo);
  OnLevelSkip(levelNo);
  OnLevelComplete(levelNo);
}

void AnalyticsManager::Debugging::SendBonusLevelEvents(std::string_view category, std::int32_t levelNo) {
  OnBonusLevelStart(category, levelNo);
  OnBonusLevelSkip(category, levelNo);
  OnBonusLevelComplete(category, levelNo);
}

}  // namespace tessarel
