/*
 * Starts the Firebase back end and turns typed game events into SDK log calls. Start-up waits for
 * the bridge under the shared time-out, applies the consent answer, switches collection on and
 * reports the result; the user id follows once the Adjust back end has started. Each send wraps
 * its work in a closure for Try(), which runs it at once and queues it for one more attempt if it
 * throws. Inside the closure, LogWith() joins the standard parameters with the caller's extras,
 * converting those to the kinds the SDK takes.
 */
#include "services/analytics/firebase_analytics_service.h"

#include <fmt/format.h>

#include "core/runtime/load_hooks.h"
#include "core/services/timeout_manager.h"
#include "sdk/firebase.h"
#include "services/analytics/adjust_analytics_service.h"
#include "services/bridges/sdk_bridges.h"
#include "services/consent/data_usage_consent_manager.h"

namespace tessarel {

namespace {

using Names = sdk::AnalyticsNames;

// Serves the debug listing only. The variant has the kinds an SDK parameter can hold, and fmt
// prints each of them with the same "{}".
std::string ShowValue(const std::variant<std::int64_t, double, std::string>& value) {
  return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

/// Converts one extra value to a parameter; none for a kind the service does not take.
std::optional<sdk::AnalyticsParameter> Convert(Logger& log, const std::string& name, const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) -> std::optional<sdk::AnalyticsParameter> {
        using V = std::decay_t<decltype(v)>;
        // The comparison is on exact types, so a bool does not slip in as an integer; it falls
        // through to the last branch.
        if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
          return sdk::AnalyticsParameter{name, static_cast<std::int64_t>(v)};
        } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          return sdk::AnalyticsParameter{name, static_cast<double>(v)};
        } else if constexpr (std::is_same_v<V, std::string>) {
          return sdk::AnalyticsParameter{name, v};
        } else if constexpr (std::is_same_v<V, std::uint64_t>) {
          log.Warning("Parameter " + name + " is ulong. Casted to long");
          // Values up to 9223372036854775807 pass unchanged. Larger ones wrap, so
          // 18446744073709551615 is sent as -1.
          return sdk::AnalyticsParameter{name, static_cast<std::int64_t>(v)};
        } else if constexpr (std::is_same_v<V, std::uint32_t>) {
          log.Warning("Parameter " + name + " is uint. Casted to int");
          // The value passes through 32 bits before it is widened: 5 stays 5, but 3000000000
          // becomes -1294967296.
          return sdk::AnalyticsParameter{name, static_cast<std::int64_t>(static_cast<std::int32_t>(v))};
        } else {
          // Flags, missing values and enumeration members end here. Only that parameter is left
          // out: LogWith() skips it and still sends the event with the others.
          log.Error("Parameter " + name + " isn't int, float, long, double or string. Thus it won't be sent");
          return std::nullopt;
        }
      },
      value);
}

}  // namespace

void FirebaseAnalyticsService::OnInitialize(SetResult setResult) {
  // Stored before anything is started, because OnBridgeReady() and OnTimeout() both report through
  // it.
  resultCallback_ = std::move(setResult);
  auto& bridge = XwFirebaseBridge::Instance();
  logger().Debug("Firebase ready: {0}", bridge.Ready());
  if (!bridge.Ready()) {
    logger().Debug("Firebase not ready, waiting...");
    // A time-out is needed only while there is something to wait for. It is registered before the
    // WhenReady() call below, so OnBridgeReady() can remove it however early it runs.
    TimeoutManager::Instance()->StartListeningForTimeout(TimeoutManager::InitializationContext,
                                                         {this, &FirebaseAnalyticsService::OnTimeout});
  }
  // Also used when the bridge is ready already, so both cases finish in OnBridgeReady(). The
  // closure holds a bare this, so the service must still exist when it runs.
  bridge.WhenReady([this](InitializationResult result) { OnBridgeReady(result); });
}

void FirebaseAnalyticsService::OnBridgeReady(InitializationResult bridge) {
  // Done first, before the result is looked at, so the time-out is withdrawn on success and on
  // failure alike. It names the same object and method as the registration.
  TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                      {this, &FirebaseAnalyticsService::OnTimeout});
  if (bridge != InitializationResult::Initialized) {
    resultCallback_(InitializationResult::FailedToInitialize);
    return;
  }
  // An SDK exception during set-up becomes a FailedToInitialize result instead of escaping into
  // the bridge's callback.
  try {
    auto& sdk = sdk::FirebaseAnalytics::Get();
    // A player who said no is never reported as allowing personalised ads.
    const bool refused = DataUsageConsentManager::UserConsent() == DataUsageConsent::UserResponse::No;
    // Only an explicit No gives "false"; any other answer gives "true". The property takes text,
    // not a flag.
    sdk.SetUserProperty(std::string(Names::UserPropertyAllowAdPersonalizationSignals), refused ? "false" : "true");
    // Comes after the consent property, so this method does not switch collection on before the
    // signal is in place.
    sdk.SetAnalyticsCollectionEnabled(true);
    // The user id depends on the other back end's start, which may come later. It is only queued
    // here, so this service reports its own success without waiting for it.
    AdjustAnalyticsService::Instance().WhenInitialized([this] { SetUserId(); });
    resultCallback_(InitializationResult::Initialized);
  } catch (const std::exception& error) {
    logger().Error(error.what());
    resultCallback_(InitializationResult::FailedToInitialize);
  }
}

void FirebaseAnalyticsService::OnTimeout() {
  logger().Info("Initialization timeout!");
  resultCallback_(InitializationResult::FailedToInitialize);
}

void FirebaseAnalyticsService::SetUserId() {
  const std::string id = AdjustAnalyticsService::AdjustID();
  // Without an attribution id the SDK's user id is left as it is, not overwritten with an empty
  // text.
  if (id.empty()) return;
  // Needs its own handler: it runs as the Adjust back end's callback, where the try block in
  // OnBridgeReady() may already have been left.
  try {
    sdk::FirebaseAnalytics::Get().SetUserId(id);
    logger().Debug("Firebase user id set to: " + id);
  } catch (const std::exception& error) {
    logger().Error(error.what());
  }
}

// Runs send at once without asking whether the service is ready; an exception is what triggers the
// wait. Since send may run twice and the second time after the caller has returned, it must own
// copies of its data and must not use them up on the first run.
void FirebaseAnalyticsService::Try(const std::string& label, const std::string& operation, std::function<void()> send) {
  try {
    send();
  } catch (const std::exception& error) {
    logger().Warning(label + " produced an exception, sending WhenInitialized\n" + error.what());
    // Queues the second attempt under the operation name, while label, which may include the event
    // name, is used for the log lines.
    WhenInitialized(
        [this, label, send = std::move(send)] {
          // A second refusal after a successful start stays here rather than reaching the caller.
          try {
            send();
          } catch (const std::exception& again) {
            logger().Error(label + " failed again and is dropped: " + again.what());
          }
        },
        operation);
  }
}

// Builds the parameter list and logs the event. The standard parameters come first, then the
// extras in their own order, and a name that occurs in both is passed twice. The standard list is
// taken by value, so it can be emptied here while a retry builds a fresh one.
void FirebaseAnalyticsService::LogWith(const std::string& operation, const std::string& name,
                                       std::vector<StandardParameter> standard, const OptionalParameters& extra,
                                       bool oneArgumentWithoutExtra) {
  auto& sdk = sdk::FirebaseAnalytics::Get();
  // Tests for a missing table, not an empty one. With the flag set, std::nullopt takes this short
  // call, while a table with no entries goes on to the call with a parameter list.
  if (oneArgumentWithoutExtra && !extra) {
    sdk.LogEvent(name);
    logger().Debug(operation + " (" + name + ")");
    return;
  }
  // The local variable sdk does not get in the way of sdk:: here, because name lookup before ::
  // considers only namespaces, types and templates whose specializations are types.
  std::vector<sdk::AnalyticsParameter> parameters;
  std::string listing;
  for (auto& parameter : standard) {
    // The listing must be written before the next line moves the value away; afterwards a text
    // value could print as empty.
    listing += std::string(parameter.name) + ": " + ShowValue(parameter.value) + "\n";
    parameters.push_back({std::string(parameter.name), std::move(parameter.value)});
  }
  if (extra) {
    for (const auto& [key, value] : *extra) {
      if (auto converted = Convert(logger(), key, value)) {
        // Shows the converted value, so the log has what is really sent: an unsigned 3000000000
        // appears as -1294967296. This too has to precede the move.
        listing += "[" + key + ", " + ShowValue(converted->value) + "]\n";
        parameters.push_back(std::move(*converted));
      }
    }
  }
  sdk.LogEvent(name, parameters);
  logger().Debug(operation + " (" + name + (listing.empty() ? "" : "\nParameters:\n" + listing) + ")");
}

void FirebaseAnalyticsService::SendCustom(const std::string& eventName, const OptionalParameters& parameters) {
  // Checked outside Try(), since waiting for the start would not make an empty name valid.
  if (eventName.empty()) {
    logger().Error("EventName is invalid: Empty");
    return;
  }
  Try("SendCustom (" + eventName + ")", "SendCustom", [this, eventName, parameters] {
    // Looked up inside the closure, so an exception from the lookup is also handled by Try(), and
    // a second attempt looks the name up afresh.
    const std::string name = *QuillonUtility::GetToken<IFirebaseAnalyticsService>(eventName);
    // The missing table becomes an empty one and the last argument is false, so this event goes
    // through the call with a parameter list even when it has no parameters.
    LogWith("SendCustom", name, {}, parameters.value_or(AnalyticsParameters{}), false);
  });
}

void FirebaseAnalyticsService::SendAppOpen(const OptionalParameters& extra) {
  Try("SendAppOpen", "SendAppOpen",
      [this, extra] { LogWith("SendAppOpen", std::string(Names::EventAppOpen), {}, extra, true); });
}

void FirebaseAnalyticsService::SendAdImpression(double revenue, const std::string& networkName,
                                                const std::string& adUnitId, const std::string& adFormat,
                                                const std::string& sdkSource, const std::string& currency,
                                                const OptionalParameters& extra) {
  // [=, this] copies the strings behind the reference parameters. Capturing them by reference
  // would leave them dangling when Try() repeats the send later.
  Try("SendAdImpressionInternal", "SendAdImpression", [=, this] {
    // The names do not match one to one: sdkSource becomes the ad platform, networkName the ad
    // source and adUnitId the ad unit name. Revenue and currency travel as separate parameters.
    LogWith("SendAdImpression", std::string(Names::EventAdImpression),
            {{Names::ParameterAdPlatform, sdkSource},
             {Names::ParameterAdSource, networkName},
             {Names::ParameterAdUnitName, adUnitId},
             {Names::ParameterAdFormat, adFormat},
             {Names::ParameterValue, revenue},
             {Names::ParameterCurrency, currency}},
            extra, false);
  });
}

void FirebaseAnalyticsService::SendCustomInAppPurchase(const std::string& token, const std::string& itemId,
                                                       const std::string& currencyCode, float price,
                                                       const OptionalParameters& extra) {
  if (token.empty()) {
    logger().Error("eventName is invalid!");
    return;
  }
  Try("SendCustomInAppPurchaseInternal", "SendCustomInAppPurchase", [=, this] {
    // The price is widened because the parameter variant has double but no float. Widening keeps
    // the float's value, so 4.99f is sent as about 4.98999977.
    LogWith("SendCustomInAppPurchase", *QuillonUtility::GetToken<IFirebaseAnalyticsService>(token),
            {{Names::ParameterItemId, itemId},
             {Names::ParameterCurrency, currencyCode},
             {Names::ParameterPrice, static_cast<double>(price)}},
            extra, false);
  });
}

void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                                                       const OptionalParameters& extra) {
  Try("SendEarnVirtualCurrencyInternal", "SendEarnVirtualCurrency", [=, this] {
    // The amount stays a 64-bit integer in the variant; the overload below stores a double under
    // the same event and parameter names.
    LogWith("SendEarnVirtualCurrency", std::string(Names::EventEarnVirtualCurrency),
            {{Names::ParameterVirtualCurrencyName, currency}, {Names::ParameterValue, amount}}, extra, false);
  });
}

void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, double amount,
                                                       const OptionalParameters& extra) {
  Try("SendEarnVirtualCurrencyInternal", "SendEarnVirtualCurrency", [=, this] {
    LogWith("SendEarnVirtualCurrency", std::string(Names::EventEarnVirtualCurrency),
            {{Names::ParameterVirtualCurrencyName, currency}, {Names::ParameterValue, amount}}, extra, false);
  });
}

void FirebaseAnalyticsService::SendLevelStart(const std::string& levelName, const OptionalParameters& extra) {
  Try("SendLevelStartInternal", "SendLevelStart", [=, this] {
    LogWith("SendLevelStart", std::string(Names::EventLevelStart), {{Names::ParameterLevelName, levelName}}, extra,
            false);
  });
}

void FirebaseAnalyticsService::SendLevelEnd(const std::string& levelName, bool success,
                                            const OptionalParameters& extra) {
  Try("SendLevelEndInternal", "SendLevelEnd", [=, this] {
    // Success is turned into text here because a parameter holds only an integer, a double or a
    // text. The spelling matches AnalyticsText() for flags.
    LogWith("SendLevelEnd", std::string(Names::EventLevelEnd),
            {{Names::ParameterLevelName, levelName}, {Names::ParameterSuccess, success ? "True" : "False"}}, extra,
            false);
  });
}

void FirebaseAnalyticsService::SendLevelUp(std::int64_t level, const OptionalParameters& extra) {
  Try("SendLevelUpInternal", "SendLevelUp", [=, this] {
    LogWith("SendLevelUp", std::string(Names::EventLevelUp), {{Names::ParameterLevel, level}}, extra, false);
  });
}

void FirebaseAnalyticsService::SendLevelUp(std::int64_t level, const std::string& character,
                                           const OptionalParameters& extra) {
  // Both level-up overloads use the same label and operation, so a failure line does not tell
  // which one was called.
  Try("SendLevelUpInternal", "SendLevelUp", [=, this] {
    LogWith("SendLevelUp", std::string(Names::EventLevelUp),
            {{Names::ParameterLevel, level}, {Names::ParameterCharacter, character}}, extra, false);
  });
}

void FirebaseAnalyticsService::SendScreenView(const std::string& screenClass, const std::string& screenName,
                                              const OptionalParameters& extra) {
  Try("SendScreenViewInternal", "SendScreenView", [=, this] {
    // The parameters are listed name first, although the method takes the class first. Each is
    // paired with its key, so the order of the list does not change their meaning.
    LogWith("SendScreenView", std::string(Names::EventScreenView),
            {{Names::ParameterScreenName, screenName}, {Names::ParameterScreenClass, screenClass}}, extra, false);
  });
}

void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                                        std::int64_t amount, const OptionalParameters& extra) {
  Try("SendSpendVirtualCurrencyInternal", "SendSpendVirtualCurrency", [=, this] {
    // The method takes currency before itemName, and the list has them the other way round; keep
    // each value with its own key when editing.
    LogWith("SendSpendVirtualCurrency", std::string(Names::EventSpendVirtualCurrency),
            {{Names::ParameterItemName, itemName},
             {Names::ParameterVirtualCurrencyName, currency},
             {Names::ParameterValue, amount}},
            extra, false);
  });
}

void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                                        double amount, const OptionalParameters& extra) {
  Try("SendSpendVirtualCurrencyInternal", "SendSpendVirtualCurrency", [=, this] {
    LogWith("SendSpendVirtualCurrency", std::string(Names::EventSpendVirtualCurrency),
            {{Names::ParameterItemName, itemName},
             {Names::ParameterVirtualCurrencyName, currency},
             {Names::ParameterValue, amount}},
            extra, false);
  });
}

void FirebaseAnalyticsService::SendTutorialBegin(const OptionalParameters& extra) {
  // The closing true lets LogWith() send the bare event when there is no extra table.
  Try("SendTutorialBeginInternal", "SendTutorialBegin",
      [this, extra] { LogWith("SendTutorialBegin", std::string(Names::EventTutorialBegin), {}, extra, true); });
}

void FirebaseAnalyticsService::SendTutorialEnd(const OptionalParameters& extra) {
  // The end of the tutorial is logged under the SDK's "complete" event name, while the log lines
  // keep the method's name.
  Try("SendTutorialEndInternal", "SendTutorialEnd",
      [this, extra] { LogWith("SendTutorialEnd", std::string(Names::EventTutorialComplete), {}, extra, true); });
}

namespace {

void InjectFirebaseAnalytics() { FirebaseAnalyticsService::LoadHook(); }

}  // namespace

// Ties the function to the BeforeFirstScene stage, so the back end's load hook runs ahead of the
// first scene.
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectFirebaseAnalytics);

}  // namespace tessarel
