/*
 * Connects two SDKs to Sorvane as remote-value providers. Both register under a fixed name, and on
 * initialization each keeps the result callback, starts a timeout and waits for its SDK's bridge.
 * Firebase then goes through settings, defaults, fetch and activation, while Admost passes on the
 * bridge's result at once. GetValue turns SDK answers into store values by field kind. Sorvane's
 * defaults must be filled before the providers start, because both read them.
 */
#include "services/remote_config/remote_value_providers.h"

#include <limits>
#include <stdexcept>

#include "core/runtime/load_hooks.h"
#include "core/services/timeout_manager.h"
#include "engine/platform/log.h"
#include "sdk/admost.h"
#include "sdk/firebase.h"
#include "services/bridges/sdk_bridges.h"
#include "services/remote_config/remote_value.h"

namespace tessarel {

namespace {

constexpr std::uint64_t kMinimumFetchIntervalMs = 42;

// The pointer leads into Sorvane's own map. A missing key is logged and gives nullptr, so callers
// must check before they dereference.
const StoreValue* DefaultOf(StartUp& provider, const std::string& key) {
  const StoreValue* value = Sorvane::DefaultRemoteVariables().Find(key);
  if (!value) provider.logger().Error(key + " isn't in defaultValues dictionary. Returning\"default\"...");
  return value;
}

/// A number of the remote side that must fit the field; the module keeps its cached value when it does not.
template <class N>
N Narrow(std::int64_t value, const std::string& key) {
  // For std::int32_t, 2147483648 is one past the upper limit and throws, where a bare cast would
  // turn it into a negative number.
  if (value < std::numeric_limits<N>::min() || value > static_cast<std::int64_t>(std::numeric_limits<N>::max()))
    throw std::out_of_range("the remote value of " + key + " does not fit its field");
  return static_cast<N>(value);
}

// Numeric view of a default for the Admost getters. A flag counts as arithmetic, so true gives 1;
// an enumeration gives its number; text, null and other forms give 0.
double AsDouble(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> double {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_arithmetic_v<V>) return static_cast<double>(v);
        if constexpr (std::is_same_v<V, StoreEnum>) return v.value;
        return 0;
      },
      value.variant());
}

// The cast drops the fraction toward zero, so a default of 2.9 becomes 2.
std::int64_t AsLong(const StoreValue& value) { return static_cast<std::int64_t>(AsDouble(value)); }

// A default without a text form is passed as empty text, so its key still appears in the list.
std::vector<std::pair<std::string, std::string>> DefaultsAsText() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [key, value] : Sorvane::DefaultRemoteVariables())
    texts.emplace_back(key, ValueText(value).value_or(""));
  return texts;
}

}  // namespace

void FirebaseRemoteConfigServiceConfig::Describe(Type<FirebaseRemoteConfigServiceConfig>& type) {
  type.Field("fetchTimeout", &FirebaseRemoteConfigServiceConfig::fetchTimeout);
  type.Field("fetchCacheDuration", &FirebaseRemoteConfigServiceConfig::fetchCacheDuration);
}

void FirebaseRemoteConfigService::RegisterToModule() { Sorvane::RegisterService("FirebaseRemoteConfigService", *this); }

void FirebaseRemoteConfigService::OnInitialize(SetResult setResult) {
  // Stored before anything is started, since both the timeout and the bridge callback report
  // through it.
  initResult_ = std::move(setResult);
  TimeoutManager::Instance()->StartListeningForTimeout(TimeoutManager::InitializationContext,
                                                       {this, &FirebaseRemoteConfigService::OnTimeout});
  XwFirebaseBridge::Instance().WhenReady([this](InitializationResult bridge) { Configure(bridge); });
}

void FirebaseRemoteConfigService::Configure(InitializationResult bridge) {
  if (bridge == InitializationResult::FailedToInitialize) {
    Abort("Firebase is failed to initialize");
    return;
  }
  const auto* config = XwUtility::LoadConfig<FirebaseRemoteConfigServiceConfig>();
  // Without a loaded configuration, the fallbacks equal the class's own field defaults.
  const std::uint64_t fetchTimeout = config ? config->fetchTimeout : 5000;
  const std::uint64_t cacheDuration = config ? config->fetchCacheDuration : 5000;
  auto& sdk = sdk::FirebaseRemoteConfig::Get();
  // Each step waits for the one before; a failed step aborts, and the later success report then changes nothing.
  logger().Debug("Set config settings");
  // The duration is captured by value because the callbacks can run after Configure has returned.
  sdk.SetConfigSettings(fetchTimeout, kMinimumFetchIntervalMs, [this, cacheDuration](const sdk::Failure& failure) {
    if (failure) Abort("Error occured while SetConfigSettings");
    logger().Debug("Set defaults");
    sdk::FirebaseRemoteConfig::Get().SetDefaults(DefaultsAsText(), [this, cacheDuration](const sdk::Failure& failure) {
      // A failed SetDefaults would leave every unset key reading zero, and those zeros would be cached for good.
      if (failure) {
        Abort("Error occured while SetDefaults");
        return;
      }
      // From here GetValue may ask the SDK, even while fetch and activation are still pending;
      // until now it answered from Sorvane's defaults.
      firebaseDefaultConfigReady_ = true;
      logger().Debug("Fetch configurations");
      sdk::FirebaseRemoteConfig::Get().Fetch(cacheDuration, [this](const sdk::Failure& failure) {
        if (failure) Abort("Error occured while Fetch");
        logger().Debug("Activate configurations");
        sdk::FirebaseRemoteConfig::Get().Activate([this](const sdk::Failure& failure) {
          if (failure) Abort("Error occured while ActivateFirebase");
          logger().Info("Initialization complete...");
          // Stopped before success is reported: a later timeout would call Abort, and its flag
          // would send every GetValue back to the module's defaults.
          TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                              {this, &FirebaseRemoteConfigService::OnTimeout});
          initResult_(InitializationResult::Initialized);
        });
      });
    });
  });
}

// Shared end for failed steps and the timeout. The flag is set before the result is reported,
// because the report can lead straight to GetValue calls, which must already see it. Nothing here
// clears it, so this provider then stays on the module's defaults.
void FirebaseRemoteConfigService::Abort(const std::string& message) {
  TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                      {this, &FirebaseRemoteConfigService::OnTimeout});
  abortActivation_ = true;
  logger().Error(message);
  initResult_(InitializationResult::FailedToInitialize);
}

StoreValue FirebaseRemoteConfigService::GetValue(RemoteKind kind, const std::string& key) {
  // The default is returned in the form it was stored in, without conversion to the requested
  // kind. With no default either, the result is null.
  if (!firebaseDefaultConfigReady_ || abortActivation_) {
    const StoreValue* fallback = DefaultOf(*this, key);
    return fallback ? *fallback : StoreValue();
  }
  const sdk::RemoteConfigValue value = sdk::FirebaseRemoteConfig::Get().GetValue(key);
  switch (kind) {
    case RemoteKind::Bool:
      return value.BooleanValue();
    case RemoteKind::Int32:
      return Narrow<std::int32_t>(value.LongValue(), key);
    case RemoteKind::Int64:
      return value.LongValue();
    case RemoteKind::UInt32:
    case RemoteKind::UInt64:
      // The sign is checked before the cast, which would turn -1 into 18446744073709551615.
      if (value.LongValue() < 0) throw std::out_of_range("the remote value of " + key + " is negative");
      return static_cast<std::uint64_t>(value.LongValue());
    case RemoteKind::Float:
      return static_cast<float>(value.DoubleValue());
    case RemoteKind::Double:
      return value.DoubleValue();
    case RemoteKind::Enum:
      // Kept as the platform's 64-bit number; the module takes the member of that number.
      return value.LongValue();
    case RemoteKind::Text:
    case RemoteKind::Other:
      break;
  }
  return value.StringValue();
}

void AdmostRemoteConfigService::RegisterToModule() { Sorvane::RegisterService("AdmostRemoteConfigService", *this); }

void AdmostRemoteConfigService::OnInitialize(SetResult setResult) {
  initResult_ = std::move(setResult);
  TimeoutManager::Instance()->StartListeningForTimeout(TimeoutManager::InitializationContext,
                                                       {this, &AdmostRemoteConfigService::OnTimeout});
  // The bridge's result is passed on unchanged, failure included; this provider has no fetch steps
  // of its own.
  XwAdmostBridge::Instance().WhenReady([this](InitializationResult result) {
    TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                        {this, &AdmostRemoteConfigService::OnTimeout});
    initResult_(result);
  });
}

// Unlike Firebase's Abort, this sets no flag, so GetValue still asks the SDK after a timeout.
void AdmostRemoteConfigService::OnTimeout() {
  TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                      {this, &AdmostRemoteConfigService::OnTimeout});
  logger().Error("Timeout");
  initResult_(InitializationResult::FailedToInitialize);
}

StoreValue AdmostRemoteConfigService::GetValue(RemoteKind kind, const std::string& key) {
  // A default is required: without one the result is null and the SDK is not asked.
  const StoreValue* fallback = DefaultOf(*this, key);
  if (!fallback) return {};
  auto& sdk = sdk::Admost::Get();
  switch (kind) {
    case RemoteKind::Enum:
      // The member's name is left empty and only the number counts. This form differs from the
      // 32-bit integer taken from the asset, which is how LoadOrCreateCache recognizes it later.
      return StoreEnum{"", static_cast<std::int32_t>(sdk.GetLong(key, AsLong(*fallback)))};
    case RemoteKind::Bool:
      // The alternative is checked before As<bool>, so a default that is not a flag counts as
      // false.
      return sdk.GetBoolean(key, std::holds_alternative<bool>(fallback->variant()) && fallback->As<bool>());
    // Numbers out of range wrap here instead of throwing as in Narrow: 4294967297 becomes 1.
    case RemoteKind::Int32:
      // The low 32 bits, as the SDK's number is cut to the field.
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(sdk.GetLong(key, AsLong(*fallback))));
    case RemoteKind::Int64:
      return sdk.GetLong(key, AsLong(*fallback));
    case RemoteKind::UInt32:
    case RemoteKind::UInt64:
      return static_cast<std::uint64_t>(sdk.GetLong(key, AsLong(*fallback)));
    case RemoteKind::Float:
      return static_cast<float>(sdk.GetDouble(key, AsDouble(*fallback)));
    case RemoteKind::Double:
      return sdk.GetDouble(key, AsDouble(*fallback));
    case RemoteKind::Text:
    case RemoteKind::Other:
      break;
  }
  return sdk.GetString(key, ValueText(*fallback).value_or(""));
}

namespace {

void InjectFirebaseProvider() { FirebaseRemoteConfigService::LoadHook(); }
void InjectAdmostProvider() { AdmostRemoteConfigService::LoadHook(); }

}  // namespace

// Both hooks use BeforeFirstScene, while Sorvane's own uses AfterFirstScene. The order matters
// because Sorvane::OnInitialize fails when its service list is empty.
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectFirebaseProvider);
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectAdmostProvider);

}  // namespace tessarel
