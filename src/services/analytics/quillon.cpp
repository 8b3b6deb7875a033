/*
 * Runs the analytics module: it keeps the list of back ends, starts them, and turns event names
 * into tokens and numbered event names. Back ends join through RegisterService. On start-up
 * Quillon waits for the consent manager, then for Sorvane, and only then initializes the
 * registered back ends and counts their answers. The name and token helpers read the module config
 * at each call and use a default one when none is set. That config, with its event table, is also
 * described, read and checked here.
 */
#include "services/analytics/quillon.h"

#include "core/config/remote_setting.h"
#include "core/runtime/load_hooks.h"
#include "engine/text/format.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

namespace {

// Built on first use, so a back end may register from a load hook before other code here has run.
// The list holds plain pointers and owns nothing.
std::vector<IAnalyticsService*>& Registered() {
  static std::vector<IAnalyticsService*> services;
  return services;
}

/// This build plays the part of the Android build: its attribution tokens are the Android ones.
constexpr bool kRunsOnAndroid = true;

const QuillonConfig& Config() {
  static const QuillonConfig fallback;
  const QuillonConfig* config = Quillon::Config();
  return config ? *config : fallback;
}

std::string Numbered(std::string_view tag, std::int64_t number, std::string_view format) {
  return std::string(tag) + FormatValue(FormatArg(number), format);
}

// Looks for the space character alone, so a tab at either end passes. The empty test comes first
// because front and back need at least one character.
bool HasEdgeSpace(std::string_view text) { return !text.empty() && (text.front() == ' ' || text.back() == ' '); }

struct Findings {
  std::string text;
  QuillonConfig::MessageType type = QuillonConfig::MessageType::None;

  void Error(const std::string& message) {
    text += "\n[ERROR] " + message;
    type = QuillonConfig::MessageType::Error;
  }
  // Raises the type from None only, so a warning that follows an error leaves Error in place.
  void Warning(const std::string& message) {
    text += "\n[WARNING] " + message;
    if (type == QuillonConfig::MessageType::None) type = QuillonConfig::MessageType::Warning;
  }
};

void CheckTokens(const std::string& key, const AnalyticsEvent& entry, Findings& findings) {
  const std::string& platformToken = entry.adjustToken();
  if (HasEdgeSpace(entry.token))
    findings.Error("The token of item \"" + key + "\" ends or starts with a space character.");
  if (platformToken.empty()) {
    findings.Warning(entry.token.empty() ? "The adjust token and token of item \"" + key + "\" is empty."
                                         : "The adjust token of item \"" + key + "\" is empty.");
  } else {
    if (HasEdgeSpace(platformToken))
      findings.Error("The adjust token of item \"" + key + "\" ends or starts with a space character.");
    if (entry.token.empty()) findings.Warning("The token of item \"" + key + "\" is empty.");
  }
  // With the override set, both platform tokens are expected, whatever platform the build is for.
  // If both are empty, only the Android one is reported.
  if (entry.overrideAdjustTokenForIOS && (entry.adjustTokenAndroid.empty() || entry.adjustTokenIOS.empty())) {
    findings.Warning(entry.adjustTokenAndroid.empty()
                         ? "Override token for IOS is selected yet Adjust Android Token of item \"" + key +
                               "\" is empty."
                         : "Override token for IOS is selected yet Adjust IOS Token of item \"" + key + "\" is empty.");
  }
}

}  // namespace

const std::string& AnalyticsEvent::adjustToken() const {
  // With kRunsOnAndroid true the condition is false for each entry, so the Android token is the
  // result even when the override is set.
  return overrideAdjustTokenForIOS && !kRunsOnAndroid ? adjustTokenIOS : adjustTokenAndroid;
}

// Searches in stored order and stops at the first equal name. A name whose value is null gives
// nullptr, just like an absent one.
const AnalyticsEvent* AnalyticsEventTable::Find(std::string_view name) const {
  for (const auto& [key, entry] : entries)
    if (key == name) return entry ? &*entry : nullptr;
  return nullptr;
}

void FieldReader<AnalyticsEventTable>::Read(const Data& data, AnalyticsEventTable& out, BuildContext*) {
  if (!data.IsMap()) throw DataError(data.place(), "a map of event names to their tokens is needed here");
  // A read replaces the table and does not merge into it; an exception further down leaves it
  // partly filled.
  out.entries.clear();
  for (const auto& [name, body] : data.Entries()) {
    // A null body is kept as an entry without a value, so that ValidateEvents can report it by
    // key.
    if (body.IsNull()) {
      out.entries.emplace_back(name, std::nullopt);
      continue;
    }
    if (!body.IsMap()) throw DataError(body.place(), "the entry of " + name + " is a map of its tokens");
    AnalyticsEvent entry;
    // Fields left out keep their defaults. Where both spellings of a field occur, such as
    // adjustToken and _adjustToken, the later one wins.
    for (const auto& [field, value] : body.Entries()) {
      if (field == "token")
        entry.token = value.Text();
      else if (field == "adjustToken" || field == "_adjustToken")
        entry.adjustTokenAndroid = value.Text();
      else if (field == "overrideAdjustTokenForIOS" || field == "_overrideAdjustTokenForIOS")
        entry.overrideAdjustTokenForIOS = value.AsBool();
      else if (field == "adjustTokenIOS" || field == "_adjustTokenIOS")
        entry.adjustTokenIOS = value.Text();
      else if (field == "isConversionEvent")
        entry.isConversionEvent = value.AsBool();
      else if (field == "conversionValue")
        entry.conversionValue = static_cast<std::int32_t>(value.AsInt());
      else
        throw DataError(value.place(), "unknown field " + field + " of an event",
                        NearestName(field, {"token", "adjustToken", "overrideAdjustTokenForIOS", "adjustTokenIOS",
                                            "isConversionEvent", "conversionValue"}));
    }
    out.entries.emplace_back(name, std::move(entry));
  }
}

void QuillonConfig::Describe(Type<QuillonConfig>& type) {
  type.Base<ModuleConfig>();
  RemoteField(type, "Enabled", &QuillonConfig::enabled, {"analyticsEnabled"});
  RemoteField(type, "LogFlags", &QuillonConfig::logFlags, {"analyticsLogFlags"});
  RemoteField(type, "UseDefaultTimeoutForServices", &QuillonConfig::UseDefaultTimeoutForServices,
              {"analyticsUseDefaultTimeoutForServices"});
  RemoteField(type, "CustomTimeoutForServices", &QuillonConfig::CustomTimeoutForServices,
              {"analyticsCustomTimeoutForServices"});
  type.Field("events", &QuillonConfig::events);
  RemoteField(type, "DefaultECPMEventTag", &QuillonConfig::DefaultECPMEventTag, {"analyticsDefaultECPMEventTag"});
  RemoteField(type, "DefaultECPMEventFormatter", &QuillonConfig::DefaultECPMEventFormatter,
              {"analyticsDefaultECPMEventFormatter"});
  RemoteField(type, "DefaultCumulativeRevenueEventTag", &QuillonConfig::DefaultCumulativeRevenueEventTag,
              {"analyticsDefaultCumulativeRevenueEventTag"});
  RemoteField(type, "DefaultCumulativeRevenueEventFormatter", &QuillonConfig::DefaultCumulativeRevenueEventFormatter,
              {"analyticsDefaultCumulativeRevenueEventFormatter"});
  RemoteField(type, "DefaultCumulativeRevenueCountEventTag", &QuillonConfig::DefaultCumulativeRevenueCountEventTag,
              {"analyticsDefaultCumulativeRevenueCountEventTag"});
  RemoteField(type, "DefaultCumulativeRevenueCountEventFormatter",
              &QuillonConfig::DefaultCumulativeRevenueCountEventFormatter,
              {"analyticsDefaultCumulativeRevenueCountEventFormatter"});
  RemoteField(type, "DefaultIAPEventTag", &QuillonConfig::DefaultIAPEventTag, {"analyticsDefaultIAPEventTag"});
  RemoteField(type, "DefaultLevelEventTag", &QuillonConfig::DefaultLevelEventTag, {"analyticsDefaultLevelEventTag"});
  RemoteField(type, "DefaultLevelEventFormatter", &QuillonConfig::DefaultLevelEventFormatter,
              {"analyticsDefaultLevelEventFormatter"});
}

// Returns true only when there is nothing to report, so a lone warning gives false as well. The
// message gathers the findings of all entries, each on a new line.
bool QuillonConfig::ValidateEvents(const AnalyticsEventTable* events, std::string& errorMessage,
                                   MessageType& messageType) {
  // Without a table both output arguments keep what the caller had in them.
  if (!events) return true;
  Findings findings;
  for (const auto& [key, entry] : events->entries) {
    if (key.empty()) {
      findings.Error("There is an item with an empty key");
    } else if (HasEdgeSpace(key)) {
      findings.Error("The item \"" + key + "\" ends or starts with a space.");
    }
    if (!entry) {
      findings.Error("The item \"" + key + "\" has null value.");
    } else {
      CheckTokens(key, *entry, findings);
    }
  }
  errorMessage = findings.text;
  messageType = findings.type;
  return findings.type == MessageType::None;
}

void QuillonDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  // Rows are made from the back ends listed when this runs. Each closure keeps the raw pointer, so
  // the service has to outlive its row.
  for (IAnalyticsService* service : Quillon::Services())
    AddRequiredView<bool>(
        service->ServiceName(), [service] { return service->Ready(); }, {}, kStandardPriority + 5);
}

void Quillon::RegisterService(IAnalyticsService& service) {
  auto& services = Registered();
  // Compared by address: the same object is refused the second time, but two objects of one class
  // both get in.
  if (std::find(services.begin(), services.end(), &service) != services.end()) {
    Instance().logger().Warning(service.ServiceName() + " is already added to Quillon");
    return;
  }
  services.push_back(&service);
  Instance().logger().Debug(service.ServiceName() + " is registered to Quillon");
}

const std::vector<IAnalyticsService*>& Quillon::Services() { return Registered(); }

void Quillon::OnInitialize(SetResult setResult) {
  // Stored before the waits below, since StartServices calls it and could run before this method
  // returns if both modules are already up.
  setResultCallback_ = std::move(setResult);
  auto& consent = DataUsageConsentManager::Instance();
  if (!consent.Ready()) {
    logger().Warning(
        "DataUsageConsentManager is required for Quillon. Will continue after DataUsageConsentManager initialization");
  }
  // Both waits ignore the result they are handed, so a failed one lets the start go on too.
  consent.WhenReady([this](InitializationResult) {
    auto& remote = Sorvane::Instance();
    if (!remote.Ready())
      logger().Warning("Sorvane is required for Quillon. Will continue after Sorvane initialization");
    remote.WhenReady([this](InitializationResult) { StartServices(); });
  });
}

void Quillon::StartServices() {
  // A copy: a back end that registers from now on is listed but not started in this run.
  const std::vector<IAnalyticsService*> services = Services();
  if (services.empty()) {
    logger().Error("There is no service registered!");
    setResultCallback_(InitializationResult::FailedToInitialize);
    return;
  }
  // Fixed before the loop because a back end may answer inside WhenReady. With three back ends, a
  // first one that answers at once makes 1 of 3 and does not end the start early.
  const int count = static_cast<int>(services.size());
  // Looping over the copy also stays valid if a back end registers from within Initialize, as
  // push_back may reallocate the shared list.
  for (IAnalyticsService* service : services) {
    logger().Info("Initializing " + service->ServiceName());
    service->Initialize();
    service->WhenReady([this, service, count](InitializationResult result) {
      ++initializedServiceCount_;
      logger().Info("Service {0} / {1}: \"{2}\" initialization result: {3}", initializedServiceCount_, count,
                    service->ServiceName(), EnumName(result));
      // A failed result counts too, so the module can end as Initialized with failed back ends.
      // One that does not answer keeps the count short and this result unset.
      if (initializedServiceCount_ >= count) setResultCallback_(InitializationResult::Initialized);
    });
  }
}

// Gives nullopt for an empty name alone. A known event gives its token even if that is an empty
// string; an unknown one, or one with a null value, gives its own name after a warning.
std::optional<std::string> QuillonUtility::Token(std::string_view eventName, bool attribution) {
  if (eventName.empty()) return std::nullopt;
  if (const AnalyticsEvent* entry = Config().events.Find(eventName))
    return attribution ? entry->adjustToken() : entry->token;
  const std::string name(eventName);
  Quillon::Instance().logger().Warning("Event " + name + " not found in Quillon.Config.events. Returning " + name +
                                       ".");
  return name;
}

bool QuillonUtility::IsConversionEvent(std::string_view eventName) {
  const AnalyticsEvent* entry = eventName.empty() ? nullptr : Config().events.Find(eventName);
  return entry && entry->isConversionEvent;
}

std::int32_t QuillonUtility::ConversionValue(std::string_view eventName) {
  const AnalyticsEvent* entry = eventName.empty() ? nullptr : Config().events.Find(eventName);
  return entry ? entry->conversionValue : 0;
}

bool QuillonUtility::TryGetConversionValue(std::string_view eventName, std::int32_t& conversionValue) {
  if (eventName.empty()) {
    conversionValue = 0;
    return false;
  }
  // The value is written even when the return is false: an entry with value 5 and
  // isConversionEvent false gives 5 and false.
  conversionValue = ConversionValue(eventName);
  return IsConversionEvent(eventName);
}

std::string QuillonUtility::GetIapEventName(std::string_view productId) {
  // Keeps the part after the last dot, so "game.pack.coins" gives the tag plus "coins". An id
  // without a dot is used whole, and one that ends in a dot gives the tag alone.
  const auto dot = productId.rfind('.');
  return Config().DefaultIAPEventTag +
         std::string(dot == std::string_view::npos ? productId : productId.substr(dot + 1));
}

std::string QuillonUtility::GetIapEventName(std::string_view productId, std::string_view failReason) {
  return GetIapEventName(productId) + "_" + std::string(failReason);
}

std::string QuillonUtility::GetLevelEventName(std::int64_t level, std::string_view eventType) {
  return Numbered(Config().DefaultLevelEventTag, level, Config().DefaultLevelEventFormatter) + "_" +
         std::string(eventType);
}

// Formats the unsigned number itself instead of going through Numbered, whose signed parameter
// cannot hold values above the int64_t maximum. The result has the same form as the signed
// overload's.
std::string QuillonUtility::GetLevelEventName(std::uint64_t level, std::string_view eventType) {
  return Config().DefaultLevelEventTag + FormatValue(FormatArg(level), Config().DefaultLevelEventFormatter) + "_" +
         std::string(eventType);
}

std::string QuillonUtility::GetECPMEventName(std::int32_t ecpm) {
  return Numbered(Config().DefaultECPMEventTag, ecpm, Config().DefaultECPMEventFormatter);
}

std::string QuillonUtility::GetCumulativeRevenueEventName(std::int32_t revenueInCents) {
  return Numbered(Config().DefaultCumulativeRevenueEventTag, revenueInCents,
                  Config().DefaultCumulativeRevenueEventFormatter);
}

std::string QuillonUtility::GetCumulativeRevenueCountEventName(std::int32_t revenueInCents) {
  return Numbered(Config().DefaultCumulativeRevenueCountEventTag, revenueInCents,
                  Config().DefaultCumulativeRevenueCountEventFormatter);
}

namespace {

void InjectQuillon() {
  Quillon::Instance().InitializeDebugger();
  // Comes before LoadHook, so Sorvane has the config before the module's own hook runs. Without a
  // config this step is skipped.
  if (QuillonConfig* config = Quillon::Config()) Sorvane::RegisterConfig(config);
  Quillon::LoadHook();
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectQuillon);

}  // namespace tessarel
