// Quillon: the analytics module. It keeps the back ends that registered, starts them once consent and remote values
// have finished starting, and finds the back end of an interface for its callers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "services/analytics/analytics_services.h"

namespace tessarel {

/// One entry of the event table: the app analytics name and the attribution tokens of a system event name.
struct AnalyticsEvent {
  std::string token;
  std::string adjustTokenAndroid;
  bool overrideAdjustTokenForIOS = false;
  std::string adjustTokenIOS;
  bool isConversionEvent = false;
  std::int32_t conversionValue = 0;

  /// The attribution token of this platform (this build runs as the Android one).
  const std::string& adjustToken() const;
};

/// The event table in authored order. In the file each entry is a map with `token`, `adjustToken` (or
/// `_adjustToken`), `overrideAdjustTokenForIOS` (or `_overrideAdjustTokenForIOS`), `adjustTokenIOS` (or
/// `_adjustTokenIOS`), `isConversionEvent` and `conversionValue`.
struct AnalyticsEventTable {
  std::vector<std::pair<std::string, std::optional<AnalyticsEvent>>> entries;
  const AnalyticsEvent* Find(std::string_view name) const;
};

template <>
struct FieldReader<AnalyticsEventTable> {
  static void Read(const Data& data, AnalyticsEventTable& out, BuildContext*);
};

/// "config/QuillonConfig.yaml". Always needs the network.
class QuillonConfig final : public ModuleConfig {
 public:
  bool enabled = true;
  tessarel::LogFlags logFlags = tessarel::LogFlags::Error;
  bool UseDefaultTimeoutForServices = true;
  std::int32_t CustomTimeoutForServices = 10;
  AnalyticsEventTable events;
  std::string DefaultECPMEventTag = "ecpmGreaterThan";
  std::string DefaultECPMEventFormatter;
  std::string DefaultCumulativeRevenueEventTag = "cumulativeRevenueGreaterThan";
  std::string DefaultCumulativeRevenueEventFormatter;
  std::string DefaultCumulativeRevenueCountEventTag = "cumulativeRevenueCountGreaterThan";
  std::string DefaultCumulativeRevenueCountEventFormatter;
  std::string DefaultIAPEventTag = "iap_";
  std::string DefaultLevelEventTag = "level";
  std::string DefaultLevelEventFormatter;

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }

  /// The authoring check of an event table; a warning alone makes it invalid.
  enum class MessageType { None, Warning, Error };
  static bool ValidateEvents(const AnalyticsEventTable* events, std::string& errorMessage, MessageType& messageType);

  static void Describe(Type<QuillonConfig>& type);
};

class Quillon;

/// The debug page: one read-only row per registered back end, showing whether it has started.
class QuillonDebugger final : public ModuleDebugger<QuillonDebugger, Quillon, QuillonConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override {}
};

class Quillon final : public Module<Quillon, QuillonConfig, QuillonDebugger> {
 public:
  /// Adds a back end once ("<Type> is already added to Quillon" for a second time).
  static void RegisterService(IAnalyticsService& service);
  static const std::vector<IAnalyticsService*>& Services();

  /// The first registered back end that implements `T`, or nullptr.
  template <class T>
  static T* Service() {
    for (IAnalyticsService* service : Services())
      if (auto* typed = dynamic_cast<T*>(service)) return typed;
    return nullptr;
  }

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  void StartServices();

  SetResult setResultCallback_;
  int initializedServiceCount_ = 0;
};

/// The event-table lookups and the builders of generic event names.
struct QuillonUtility {
  /// The name's token for the back end `T`: its attribution token for the attribution back end, else its app
  /// analytics name; a name missing from the table is its own token (after a warning); none for an empty name.
  template <class T>
  static std::optional<std::string> GetToken(std::string_view eventName) {
    return Token(eventName, std::is_same_v<T, IAdjustAnalyticsService>);
  }
  static bool IsConversionEvent(std::string_view eventName);
  static std::int32_t ConversionValue(std::string_view eventName);
  static bool TryGetConversionValue(std::string_view eventName, std::int32_t& conversionValue);

  static std::string GetIapEventName(std::string_view productId);
  static std::string GetIapEventName(std::string_view productId, std::string_view failReason);
  static std::string GetLevelEventName(std::int64_t level, std::string_view eventType);
  static std::string GetLevelEventName(std::uint64_t level, std::string_view eventType);
  static std::string GetECPMEventName(std::int32_t ecpm);
  static std::string GetCumulativeRevenueEventName(std::int32_t revenueInCents);
  static std::string GetCumulativeRevenueCountEventName(std::int32_t revenueInCents);

 private:
  static std::optional<std::string> Token(std::string_view eventName, bool attribution);
};

}  // namespace tessarel
