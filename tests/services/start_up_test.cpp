// The start-up chain of consent, remote configuration and analytics over the stand-ins: with the shipped settings,
// with any one outside service failing, and offline with the network coming back.
#include <gtest/gtest.h>

#include "services/analytics/adjust_analytics_service.h"
#include "services/analytics/admost_analytics_service.h"
#include "services/analytics/firebase_analytics_service.h"
#include "services/bridges/sdk_bridges.h"
#include "services/services_fixture.h"

namespace tessarel {
namespace {

using testing::ServicesTest;

// `quillon` stays empty until the first result arrives, which is how BootAndWait knows when to
// stop; the count tells one result from a repeated one.
struct Outcome {
  int quillonResults = 0;
  std::optional<InitializationResult> quillon;
};

class StartUpTest : public ServicesTest {
 protected:
  Outcome BootAndWait() {
    // Registered before Boot, so the callback is in place even if the chain ends inside that call.
    Quillon::Instance().WhenReady([this](InitializationResult result) {
      ++outcome.quillonResults;
      outcome.quillon = result;
    });
    Boot();
    // Gives up after RunUntil's default 30 s, so a chain that reports nothing leaves `quillon`
    // empty and fails the caller's check instead of hanging the test.
    RunUntil([this] { return outcome.quillon.has_value(); });
    // A few frames more, so that a second result would still be counted.
    Frames(5);
    return outcome;
  }
  // A member and not a local of BootAndWait, because the callback writes through `this` and could
  // still be called after that method has returned.
  Outcome outcome;
};

TEST_F(StartUpTest, ShippedSettingsReachPlayWithoutATimeOutOrAnError) {
  SeedConsent(DataUsageConsent::UserResponse::Yes);
  Load();
  const double start = Clock().unscaledTime;
  const Outcome result = BootAndWait();

  ASSERT_EQ(result.quillon, InitializationResult::Initialized);
  EXPECT_LT(Clock().unscaledTime - start, 3.0) << "a start-up that waited for a time-out";
  EXPECT_TRUE(Sorvane::Instance().Ready());
  EXPECT_TRUE(FirebaseAnalyticsService::Instance().Ready());
  EXPECT_TRUE(AdjustAnalyticsService::Instance().Ready());
  EXPECT_TRUE(AdmostAnalyticsService::Instance().Ready());
  EXPECT_TRUE(XwFacebookBridge::Instance().Ready());
  EXPECT_TRUE(XwGameServicesBridge::Instance().Ready());
  EXPECT_EQ(Count(LogSeverity::Error), 0) << (lines.empty() ? "" : lines.back().second);
  EXPECT_EQ(Count(LogSeverity::Exception), 0);
}

/// A service told to fail, and whether start-up then has to wait for the shared 10 s time-out.
struct Failing {
  const char* service;
  bool timesOut;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its service name
// instead of the struct's bytes.
void PrintTo(const Failing& failing, std::ostream* out) { *out << failing.service; }

class OneServiceFailing : public StartUpTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(OneServiceFailing, StillEndsWithOneResult) {
  SeedConsent(DataUsageConsent::UserResponse::Yes);
  // The name becomes a key under `services:`; a dotted one such as `remoteConfig.Fetch` goes in
  // whole, as a single key.
  Load(std::string("services:\n  ") + GetParam().service + ": {fail: \"Service unavailable\"}\n");
  const double start = Clock().unscaledTime;
  const Outcome result = BootAndWait();

  EXPECT_EQ(result.quillonResults, 1);
  EXPECT_EQ(result.quillon, InitializationResult::Initialized);
  EXPECT_TRUE(Sorvane::Instance().Ready());
  // Fails in both directions: a case marked true must take more than 9.5 s, and one marked false
  // must not.
  EXPECT_EQ(Clock().unscaledTime - start > 9.5, GetParam().timesOut);
}

INSTANTIATE_TEST_SUITE_P(Services, OneServiceFailing,
                         ::testing::Values(Failing{"firebase", false}, Failing{"admost", true},
                                           Failing{"facebook", false}, Failing{"gameServices", false},
                                           Failing{"remoteConfig.SetConfigSettings", false},
                                           Failing{"remoteConfig.SetDefaults", false},
                                           Failing{"remoteConfig.Fetch", false}, Failing{"adjust", false},
                                           Failing{"consentPlatform.Initialize", false}, Failing{"http", false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // `remoteConfig.Fetch` becomes `remoteConfig_Fetch`.
                           std::string name = info.param.service;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_F(StartUpTest, ASilentSdkCostsTheSharedTimeOutOnce) {
  SeedConsent(DataUsageConsent::UserResponse::Yes);
  Load("services:\n  firebase: {silent: true}\n");
  const double start = Clock().unscaledTime;
  const Outcome result = BootAndWait();

  EXPECT_EQ(result.quillon, InitializationResult::Initialized);
  EXPECT_FALSE(FirebaseAnalyticsService::Instance().Ready());
  // Two waits one after the other would take about 20 s, far outside the accepted 8.5 to 11.5 s.
  EXPECT_NEAR(Clock().unscaledTime - start, 10.0, 1.5);
  EXPECT_EQ(LinesWith("[FIREBASEREMOTECONFIGSERVICE] Timeout").size(), 1u);
}

TEST_F(StartUpTest, OfflineFailsAtOnceAndStartsAgainWhenTheNetworkReturns) {
  SeedConsent(DataUsageConsent::UserResponse::Yes);
  Load("online: false\n");
  std::vector<InitializationResult> results;
  Quillon::Instance().WhenReady([&](InitializationResult result) { results.push_back(result); });
  Boot();
  Frames(10);

  EXPECT_EQ(LinesWith("GDPR fetching failed. Reason: No internet").size(), 1u);
  // Boot's callbacks ignore the result they are handed, so a failed consent still starts Sorvane
  // and a failed Sorvane still starts Quillon. That is why the failure shows in all three.
  EXPECT_EQ(DataUsageConsentManager::Instance().Result(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Sorvane::Instance().Result(), InitializationResult::FailedToInitialize);
  ASSERT_EQ(results, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
  EXPECT_GE(LinesWith("App is offline, will initialize again after being online.").size(), 4u);

  sdk::Settings::SetOnline(true);
  Quillon::Instance().WhenReady([&](InitializationResult result) { results.push_back(result); });
  // Boot is not called again: the services have to come back by themselves while the frames run.
  ASSERT_TRUE(RunUntil([&] { return Quillon::Instance().Ready(); }));
  EXPECT_TRUE(Sorvane::Instance().Ready());
  EXPECT_TRUE(XwAdmostBridge::Instance().Ready());
  EXPECT_EQ(DataUsageConsentManager::Instance().Result(), InitializationResult::FailedToInitialize)
      << "consent is never retried";
}

}  // namespace
}  // namespace tessarel
