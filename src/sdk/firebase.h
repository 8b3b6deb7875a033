// The app platform the game's analytics and remote values run on: its app core, its analytics and its remote
// configuration, as narrow as the game uses them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/enum_names.h"
#include "sdk/errors.h"

namespace tessarel::sdk {

/// The outcome of the app core's dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};

class FirebaseApp {
 public:
  virtual ~FirebaseApp() = default;
  /// The shipped implementation (the local stand-in).
  static FirebaseApp& Get();

  /// Checks what the app core needs; `done` runs on the main thread on a later frame.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// The default instance exists (after an Available check).
  virtual bool HasDefaultInstance() const = 0;
  /// The crash reporter's user id.
  virtual void SetCrashlyticsUserId(const std::string& id) = 0;
};

/// One event parameter: a name and a 64-bit integer, a 64-bit float or a text. Names may repeat.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

/// The analytics service's names that the game uses. Values are this build's own.
struct AnalyticsNames {
  static constexpr std::string_view EventAppOpen = "app_open", EventAdImpression = "ad_impression",
                                    EventEarnVirtualCurrency = "earn_virtual_currency", EventLevelStart = "level_start",
                                    EventLevelEnd = "level_end", EventLevelUp = "level_up",
                                    EventScreenView = "screen_view",
                                    EventSpendVirtualCurrency = "spend_virtual_currency",
                                    EventTutorialBegin = "tutorial_begin", EventTutorialComplete = "tutorial_complete";
  static constexpr std::string_view ParameterAdPlatform = "ad_platform", ParameterAdSource = "ad_source",
                                    ParameterAdUnitName = "ad_unit_name", ParameterAdFormat = "ad_format",
                                    ParameterValue = "value", ParameterCurrency = "currency",
                                    ParameterItemId = "item_id", ParameterPrice = "price",
                                    ParameterVirtualCurrencyName = "virtual_currency_name",
                                    ParameterLevelName = "level_name", ParameterSuccess = "success",
                                    ParameterLevel = "level", ParameterCharacter = "character",
                                    ParameterScreenName = "screen_name", ParameterScreenClass = "screen_class",
                                    ParameterItemName = "item_name";
  static constexpr std::string_view UserPropertyAllowAdPersonalizationSignals = "allow_personalized_ads";
};

/// Every call raises SdkError while the app core has no default instance.
class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;
  static FirebaseAnalytics& Get();

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserId(const std::string& id) = 0;
};

/// A remote value read every way the game reads one. A value whose text is not a number (or a flag) raises
/// SdkError when read as one; a missing value reads as zero, false and "".
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(std::string text) : text_(std::move(text)), present_(true) {}

  bool BooleanValue() const;
  std::int64_t LongValue() const;
  double DoubleValue() const;
  const std::string& StringValue() const { return text_; }

 private:
  std::string text_;
  bool present_ = false;
};

/// Remote configuration. Each step's `done` runs on the main thread on a later frame, with the failure if any.
class FirebaseRemoteConfig {
 public:
  using Done = std::function<void(Failure)>;

  virtual ~FirebaseRemoteConfig() = default;
  static FirebaseRemoteConfig& Get();

  virtual void SetConfigSettings(std::uint64_t fetchTimeoutMs, std::uint64_t minimumFetchIntervalMs, Done done) = 0;
  /// The defaults, as texts by key.
  virtual void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults, Done done) = 0;
  virtual void Fetch(std::uint64_t cacheExpirationMs, Done done) = 0;
  virtual void Activate(Done done) = 0;
  /// The activated value, else the default set, else zero and empty.
  virtual RemoteConfigValue GetValue(const std::string& key) = 0;
};

}  // namespace tessarel::sdk

TESSAREL_ENUM_NAMES(tessarel::sdk::DependencyStatus, {tessarel::sdk::DependencyStatus::Available, "Available"},
                    {tessarel::sdk::DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
                    {tessarel::sdk::DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
                    {tessarel::sdk::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                    {tessarel::sdk::DependencyStatus::UnavailableOther, "UnavailableOther"});
