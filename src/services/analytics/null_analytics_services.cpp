/*
 * Gives the three null back ends their names and warning texts and registers one instance of each
 * with Quillon before the first scene. A send on them ends in Warn, which logs under the back
 * end's own name. Their WhenReady calls back inside the call itself, so each is counted during
 * Quillon's start loop without a wait.
 */
#include "services/analytics/null_analytics_services.h"

#include "core/logging/logger.h"
#include "core/runtime/load_hooks.h"
#include "services/analytics/quillon.h"

namespace tessarel {

void NullAnalyticsBase::Warn() const { Logging::GetLogger(name_).Warning(warning_); }

NullGameAnalyticsService::NullGameAnalyticsService()
    : NullAnalyticsBase("NullGameAnalyticsService",
                        "You are using game analytics service without importing it! Is this intentional?") {}

// The caller gets the failed result at once. An empty callback is skipped, because calling an
// empty std::function throws.
void NullGameAnalyticsService::WhenReady(std::function<void(InitializationResult)> callback) {
  if (callback) callback(InitializationResult::FailedToInitialize);
}

NullFacebookAnalyticsService::NullFacebookAnalyticsService()
    : NullAnalyticsBase("NullFacebookAnalyticsService",
                        "You are using facebook analytics service without importing it! Is this intentional?") {}

void NullFacebookAnalyticsService::WhenReady(std::function<void(InitializationResult)> callback) {
  if (callback) callback(InitializationResult::FailedToInitialize);
}

NullEngineAnalyticsService::NullEngineAnalyticsService()
    : NullAnalyticsBase("NullEngineAnalyticsService",
                        "You are using the engine's analytics service without importing it! Is this intentional?") {}

// Quillon counts this answer just as it counts the failed ones; only the logged result differs.
void NullEngineAnalyticsService::WhenReady(std::function<void(InitializationResult)> callback) {
  if (callback) callback(InitializationResult::Initialized);
}

namespace {

template <class T>
void RegisterNull() {
  // One static per type T, alive until program exit, because Quillon keeps the address and not a
  // copy.
  static T service;
  Quillon::RegisterService(service);
}

void InjectNullEngine() { RegisterNull<NullEngineAnalyticsService>(); }
void InjectNullGame() { RegisterNull<NullGameAnalyticsService>(); }
void InjectNullFacebook() { RegisterNull<NullFacebookAnalyticsService>(); }

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectNullEngine);
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectNullGame);
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectNullFacebook);

}  // namespace tessarel
