// The consent module over the consent platform's stand-in and the geolocation page, and what the bridges pass on.
#include <gtest/gtest.h>

#include "sdk/http.h"
#include "services/privacy/privacy_policy.h"
#include "services/services_fixture.h"

namespace tessarel {
namespace {

using nlohmann::json;
using testing::ServicesTest;
using Answer = DataUsageConsent::UserResponse;

// Runs the consent module alone against scripted answers: a test chooses the area, seeds an
// earlier answer if it needs one, and calls StartConsent with the platform's replies as YAML. The
// outcome is then read from the manager, the preferences and the calls made to other services.
class ConsentTest : public ServicesTest {
 protected:
  /// The geolocation page says whether the device is inside the area.
  void InsideTheArea(bool inside) {
    // The folders repeat the path of the geolocation page, so the request finds this file in place
    // of the shipped one. Call this before StartConsent, as the page is read during the start-up.
    const auto web = dataFolder() / "web";
    std::filesystem::create_directories(web / "getconfig");
    std::ofstream(web / "getconfig" / "pubvendors")
        << "{\"is_request_in_eea_or_unknown\": " << (inside ? "true" : "false") << "}";
    sdk::Http::SetShippedFolder(web);
  }

  // Returns an empty optional when the module has not finished within the limit, so comparing with
  // an expected result also catches a hang. The extra frames let work that follows the result take
  // place before the checks.
  std::optional<InitializationResult> StartConsent(const std::string& sdkYaml) {
    Load(sdkYaml);
    std::optional<InitializationResult> result;
    DataUsageConsentManager::Instance().WhenReady([&](InitializationResult r) { result = r; });
    DataUsageConsentManager::Instance().Initialize();
    RunUntil([&] { return result.has_value(); }, 20);
    Frames(3);
    return result;
  }

  // Two call names are accepted because the services receive the consent differently: admost in
  // its start call, facebook in its own tracking switch. The first match is returned, or a null
  // json while there is none, which lets a test poll for it.
  json StartCall(std::string_view service) {
    for (const auto& call : Calls(service))
      if (call["call"] == "start" || call["call"] == "SetAdvertiserTrackingEnabled") return call["args"];
    return {};
  }
};

TEST_F(ConsentTest, APlayerWhoDeniesEverythingIsStoredAsNoAndTheSdksAreToldSo) {
  InsideTheArea(true);
  // Both layers of the answer are scripted: the button pressed and a per-template decision. The
  // latter is JSON text inside a quoted YAML string, which is why its quotation marks are escaped.
  const auto result = StartConsent(
      "answers:\n  consentPlatform: {shouldCollectConsent: true, firstLayer: DenyAll,"
      " consents: '[{\"templateId\": \"ads\", \"status\": false}]'}\n");

  EXPECT_EQ(result, InitializationResult::Initialized);
  EXPECT_EQ(DataUsageConsentManager::UserConsent(), Answer::No);
  EXPECT_EQ(preferences().GetInt("isCmpRequired", 0), 1);
  EXPECT_TRUE(DataUsageConsentManager::IsCmpEverRequired());
  const auto& analytics = *DataUsageConsentManager::CmpAnalytics();
  EXPECT_EQ(std::get<std::string>(analytics.at("Result")), "DenyAll");
  // Each template decision appears under its own id next to "Result", as a bool and not as text.
  EXPECT_FALSE(std::get<bool>(analytics.at("ads")));

  // The services are told only after the consent result, so the test waits for both calls before
  // it reads their arguments.
  RunUntil([&] { return !StartCall("admost").is_null() && !StartCall("facebook").is_null(); }, 3);
  // The same refusal takes two forms: admost gets the strings "0" and "1", facebook a real
  // boolean.
  EXPECT_EQ(StartCall("admost")["userConsent"], "0");
  EXPECT_EQ(StartCall("admost")["subjectToGdpr"], "1");
  EXPECT_EQ(StartCall("admost")["subjectToCcpa"], "0");
  EXPECT_EQ(StartCall("facebook")["enabled"], false);
}

TEST_F(ConsentTest, AcceptingInTheFirstLayerStoresYesAndTheSecondLayerCanChangeIt) {
  InsideTheArea(true);
  const auto result = StartConsent(
      "answers:\n  consentPlatform: {shouldCollectConsent: true, firstLayer: AcceptAll, secondLayer: DenyAll}\n");
  EXPECT_EQ(result, InitializationResult::Initialized);
  // The scripted DenyAll of the second layer must not matter yet; it is used only when the form is
  // opened from the settings.
  EXPECT_EQ(DataUsageConsentManager::UserConsent(), Answer::Yes);

  EXPECT_TRUE(DataUsageConsentManager::ShowConsentFormInSettings());
  // The form answers some time after it opens, so the stored value is polled. The return value can
  // be ignored because the next line makes the same check.
  RunUntil([] { return DataUsageConsentManager::UserConsent() == Answer::No; }, 2);
  EXPECT_EQ(DataUsageConsentManager::UserConsent(), Answer::No);
  EXPECT_EQ(std::get<std::string>(DataUsageConsentManager::CmpAnalytics()->at("Result")), "AcceptAll")
      << "only the first answer names the result";
}

TEST_F(ConsentTest, AMissingPlatformFallsBackToTheRegularCycle) {
  // With an answer already stored, the regular cycle can finish without a prompt, and this test
  // has nobody to answer one.
  SeedConsent(Answer::Yes);
  const auto result = StartConsent("answers:\n  consentPlatform: {present: false}\n");
  EXPECT_EQ(result, InitializationResult::Initialized);
  EXPECT_EQ(LinesWith("Usercentrics instance is missing.").size(), 1u);
  EXPECT_FALSE(DataUsageConsentManager::ShowConsentFormInSettings()) << "outside the area nothing is shown";
}

TEST_F(ConsentTest, TheDebugPagesShowTheModulesStateAndTheirButtonsAct) {
  InsideTheArea(true);
  SeedConsent(Answer::Yes);
  StartConsent("");
  // Returns a reference into the page, and throws with the label's name when no row has it, so a
  // renamed row fails with a clear message.
  const auto row = [](const DebugPage& page, const std::string& label) -> const DebugRow& {
    for (const DebugRow& r : page.rows())
      if (r.label == label) return r;
    throw std::runtime_error("no row " + label);
  };
  const DebugPage& consent = DataUsageConsentDebugger::Instance().BuildPage();
  EXPECT_EQ(row(consent, "UserConsent").get(), DebugValue(std::string("Yes")));
  EXPECT_EQ(row(consent, "IsGDPRRequired").get(), DebugValue(true));
  EXPECT_EQ(row(consent, "GDPRFailure").get(), DebugValue(false));
  // Pressing the row acts on the module itself: the stored answer goes from the seeded Yes to No.
  row(consent, "SetUserConsentToNo").press();
  EXPECT_EQ(DataUsageConsentManager::UserConsent(), Answer::No);

  const DebugPage& analytics = QuillonDebugger::Instance().BuildPage();
  EXPECT_EQ(row(analytics, "FirebaseAnalyticsService").get(), DebugValue(false)) << "one row per back end";
  const DebugPage& remote = SorvaneDebugger::Instance().BuildPage();
  EXPECT_TRUE(row(remote, "FirebaseRemoteConfigService").IsReadOnly());
  EXPECT_TRUE(row(remote, "Log Cached Variables").IsButton());
  EXPECT_TRUE(row(PrivacyPolicyDebugger::Instance().BuildPage(), "ShowTermsAndConditions").IsButton());
}

TEST_F(ConsentTest, AnAreaAnswerLaterThanSevenSecondsFailsTheStartUp) {
  SeedConsent(Answer::Yes);
  // Both sources of the area are slower than the seven-second limit, at 9 and 8, so neither can
  // answer in time.
  const auto result = StartConsent("services:\n  http: {delay: 9}\n  consentPlatform: {delay: 8}\n");
  // The stored Yes does not rescue the start-up: a missing area answer fails it, although the area
  // then counts as safe.
  EXPECT_EQ(result, InitializationResult::FailedToInitialize);
  EXPECT_EQ(LinesWith("GDPR fetching failed. Reason: request time out").size(), 1u);
  EXPECT_FALSE(DataUsageConsentManager::IsGDPRRequired());
  Frames(30);
  EXPECT_EQ(DataUsageConsentManager::CurrentArea(), ConsentArea::Safe) << "the late answer changes nothing";
}

TEST_F(ConsentTest, AnUnreadableAreaAnswerCountsAsSafeAndAFailure) {
  SeedConsent(Answer::Yes);
  const auto web = dataFolder() / "web";
  std::filesystem::create_directories(web / "getconfig");
  // Deliberately not JSON. InsideTheArea can only write a well-formed answer, so this test
  // prepares the page by hand.
  std::ofstream(web / "getconfig" / "pubvendors") << "<html>";
  sdk::Http::SetShippedFolder(web);
  const auto result = StartConsent("services:\n  consentPlatform: {delay: 1}\n");
  EXPECT_EQ(result, InitializationResult::FailedToInitialize);
  EXPECT_TRUE(DataUsageConsentManager::GDPRFailure());
}

// Starts the policy module on its own, with the same pattern as the consent fixture: register for
// the result, initialize, then run until it arrives. An empty optional means it never did.
class PrivacyPolicyTest : public ServicesTest {
 protected:
  std::optional<InitializationResult> StartPolicy(const std::string& sdkYaml) {
    Load(sdkYaml);
    std::optional<InitializationResult> result;
    PrivacyPolicy::Instance().WhenReady([&](InitializationResult r) { result = r; });
    PrivacyPolicy::Instance().Initialize();
    RunUntil([&] { return result.has_value(); }, 10);
    return result;
  }
};

TEST_F(PrivacyPolicyTest, TheShippedPagesReplaceTheAuthoredTexts) {
  const auto result = StartPolicy("");
  EXPECT_EQ(result, InitializationResult::Initialized);
  // Compared with the whole file, so a text that was cut or altered on its way would fail.
  EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), *ReadWholeFile(PackagedContentFolder() / "web" / "privacy.md"));
  EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), *ReadWholeFile(PackagedContentFolder() / "web" / "terms.md"));
}

TEST_F(PrivacyPolicyTest, FailedDownloadsKeepTheAuthoredTextsAndStillSucceed) {
  // Read before the start-up, so the expected text cannot be affected by what the downloads do.
  const std::string authored = XwUtility::LoadConfig<PrivacyPolicyConfig>()->privacyPolicyText;
  const auto result = StartPolicy("services:\n  http: {fail: \"refused\"}\n");
  // A refused download still counts as a successful start, because the authored text remains
  // usable. Only the time-out, tested next, fails the module.
  EXPECT_EQ(result, InitializationResult::Initialized);
  EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), authored);
  EXPECT_EQ(LinesWith("Privacy Policy couldn't be fetched").size(), 1u);
  EXPECT_EQ(LinesWith("Terms and conditions couldn't be fetched").size(), 1u);
}

TEST_F(PrivacyPolicyTest, DownloadsSlowerThanTheTimeOutFailTheStartUp) {
  const std::string authored = XwUtility::LoadConfig<PrivacyPolicyConfig>()->termsAndConditions;
  const auto result = StartPolicy("services:\n  http: {delay: 3}\n");
  EXPECT_EQ(result, InitializationResult::FailedToInitialize);
  // Runs on after the failure so that the slow answers have a chance to arrive and be ignored.
  Frames(20);
  EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), authored) << "an answer after the time-out is dropped";
}

TEST_F(PrivacyPolicyTest, BlankAddressesAreErrorsAndTheStartUpEndsAtOnce) {
  // One address is a single space and the other is empty; both must count as blank. The file is
  // written before Load so that the module sees it from the start.
  WriteConfig("PrivacyPolicyConfig", "privacyPolicyUrl: \" \"\ntermsAndConditionsUrl: \"\"\n");
  const auto result = StartPolicy("");
  // Each blank address logs its own error, yet the module still reports success, as there is
  // nothing left to download.
  EXPECT_EQ(result, InitializationResult::Initialized);
  EXPECT_EQ(LinesWith("Privacy Policy URL is invalid").size(), 1u);
  EXPECT_EQ(LinesWith("Terms and conditions URL is invalid").size(), 1u);
}

}  // namespace
}  // namespace tessarel
