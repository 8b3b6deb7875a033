/*
 * Sends purchase receipts to the ad mediation SDK once its bridge has started. OnInitialize()
 * races the bridge's start against the shared initialization time-out and reports the outcome
 * through the stored result callback. Sends are queued with WhenInitialized, so their checks and
 * log lines run when the queued work runs, not at the call.
 */
#include "services/analytics/admost_analytics_service.h"

#include <fmt/format.h>

#include "core/runtime/load_hooks.h"
#include "core/services/timeout_manager.h"
#include "sdk/admost.h"
#include "services/bridges/sdk_bridges.h"

namespace tessarel {

namespace {

/// This build never runs inside a development editor.
constexpr bool kInEditor = false;

// An empty text has no character to find and gives npos as well, so it counts as blank, just like
// " \n".
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string AdmostAnalyticsService::DecimalPrice(float price) {
  // 4.99f widened to double is about 4.98999977; seven significant digits round it back to "4.99"
  // and hide the float's error.
  return fmt::format("{:.7g}", static_cast<double>(price));
}

void AdmostAnalyticsService::OnInitialize(SetResult setResult) {
  resultCallback_ = std::move(setResult);
  if (kInEditor) {
    resultCallback_(InitializationResult::FailedToInitialize);
    logger().Error("Admost is not available in editor");
    return;
  }
  // Registered before the bridge is asked, so that the callback below has a registration to remove
  // even if it runs at once.
  TimeoutManager::Instance()->StartListeningForTimeout(TimeoutManager::InitializationContext,
                                                       {this, &AdmostAnalyticsService::OnTimeout});
  XwAdmostBridge::Instance().WhenInitialized([this] {
    TimeoutManager::Instance()->StopListeningForTimeout(TimeoutManager::InitializationContext,
                                                        {this, &AdmostAnalyticsService::OnTimeout});
    resultCallback_(InitializationResult::Initialized);
  });
}

void AdmostAnalyticsService::OnTimeout() {
  logger().Info("Initialized with failure. Reason: Timeout");
  resultCallback_(InitializationResult::FailedToInitialize);
}

void AdmostAnalyticsService::SendIapEvent(const std::vector<std::string>& tags, const std::string&,
                                          const std::string& receipt, const std::string& isoCurrencyCode,
                                          float localPrice) {
  // The closure copies its arguments because it may run after the caller's strings are gone. The
  // identifier is not used.
  WhenInitialized(
      [this, tags, receipt, isoCurrencyCode, localPrice] {
        if (IsBlank(receipt)) {
          logger().Error("receipt is invalid");
          return;
        }
        sdk::Admost::Get().TrackIapForAndroid(receipt, DecimalPrice(localPrice), isoCurrencyCode, tags);
      },
      "SendIapEvent");
}

void AdmostAnalyticsService::SendCustom(const std::string&, const OptionalParameters&) {
  WhenInitialized([this] { logger().Warning("Sending custom events is not available"); }, "SendCustom");
}

namespace {

void InjectAdmostAnalytics() { AdmostAnalyticsService::LoadHook(); }

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectAdmostAnalytics);

}  // namespace tessarel
