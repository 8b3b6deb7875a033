// The consent module: learns the device's legal area, asks the player for consent to data use when that is needed
// (through the consent platform, or the game's own prompt), and keeps the answer for the rest of the system.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "sdk/consent_platform.h"
#include "sdk/later.h"

namespace tessarel {

namespace DataUsageConsent {
/// The player's consent answer, stored under "userConsent".
enum class UserResponse : std::int32_t { Unknown = 0, Yes = 1, No = 2 };
}  // namespace DataUsageConsent

/// The device's legal area.
enum class ConsentArea : std::int32_t { Safe = 0, EuropeEconomicArea = 1, California = 2 };

enum class UserAdTrackingState : std::int32_t { Unknown = 0, NotAllowed = 1, Allowed = 2 };

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::DataUsageConsent::UserResponse,
                    {tessarel::DataUsageConsent::UserResponse::Unknown, "Unknown"},
                    {tessarel::DataUsageConsent::UserResponse::Yes, "Yes"},
                    {tessarel::DataUsageConsent::UserResponse::No, "No"});
TESSAREL_ENUM_NAMES(tessarel::UserAdTrackingState, {tessarel::UserAdTrackingState::Unknown, "Unknown"},
                    {tessarel::UserAdTrackingState::NotAllowed, "NotAllowed"},
                    {tessarel::UserAdTrackingState::Allowed, "Allowed"});
TESSAREL_ENUM_NAMES(tessarel::sdk::ConsentLayout, {tessarel::sdk::ConsentLayout::Undefined, "Undefined"},
                    {tessarel::sdk::ConsentLayout::Full, "Full"}, {tessarel::sdk::ConsentLayout::Sheet, "Sheet"},
                    {tessarel::sdk::ConsentLayout::PopupBottom, "PopupBottom"},
                    {tessarel::sdk::ConsentLayout::PopupCenter, "PopupCenter"});

namespace tessarel {

/// "config/DataUsageConsentConfig.yaml". Never needs the network.
class DataUsageConsentConfig final : public ModuleConfig {
 public:
  bool enabled = true;
  tessarel::LogFlags logFlags = tessarel::LogFlags::Error;
  /// The template of the own consent prompt.
  std::string promptPrefab;
  int ageRestriction = 16;
  std::string companyName = "Quorvane Games";
  std::string privacyPolicyURL = "https://tessarel.invalid/privacy";
  std::string termsAndConditionsURL = "https://tessarel.invalid/terms";
  sdk::ConsentLayout userentricsLayout = sdk::ConsentLayout::PopupCenter;
  std::string usageDescription = "Your data will only be used to deliver personalized ads and content to you";
  /// The ad service's geolocation endpoint.
  std::string geolocationURL = "https://tessarel.invalid/getconfig/pubvendors";

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return false; }

  static void Describe(Type<DataUsageConsentConfig>& type);
};

/// The module's contract with any own consent prompt: the module hands it the configuration and waits for it to
/// report that it is finished.
class ConsentPromptViewBase : public Component {
 public:
  /// Set by the module; run once when the prompt is finished.
  std::function<void()> OnPromptDismissed;
  virtual void Set(DataUsageConsentConfig& config) = 0;

 protected:
  void NotifyPromptDismissed() {
    if (OnPromptDismissed) OnPromptDismissed();
  }
};

class DataUsageConsentManager;

/// The debug page: the answer, the tracking state, the area flags and the failure flag, and buttons that set the
/// stored answer.
class DataUsageConsentDebugger final
    : public ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager, DataUsageConsentConfig> {
 protected:
  void InitializeOptionalParameters() override;
};

class DataUsageConsentManager final
    : public Module<DataUsageConsentManager, DataUsageConsentConfig, DataUsageConsentDebugger> {
 public:
  using UserResponse = DataUsageConsent::UserResponse;
  /// The platform's answers: "Result" (the first answer's interaction name) and a flag per service template.
  using Analytics = std::map<std::string, std::variant<std::string, bool>, std::less<>>;

  /// The stored answer ("userConsent"; Unknown when absent).
  static UserResponse UserConsent();
  /// Stores the answer and logs "Set user consent: <answer>".
  static void SetUserConsent(UserResponse response);
  static bool IsGDPRRequired();
  static bool IsCCPARequired();
  /// The platform once had to ask on this device and the area of this run is the EEA.
  static bool IsCmpEverRequired();
  static const std::optional<Analytics>& CmpAnalytics();
  static UserAdTrackingState UserAdTracking() { return UserAdTrackingState::Unknown; }
  static bool GDPRFailure();
  static ConsentArea CurrentArea();
  /// Shows the platform's second layer when it ever had to ask; false otherwise.
  static bool ShowConsentFormInSettings();

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  void FetchGDPRStatus();
  void OnDownloadStringCompleted(bool ok, const std::string& body, const std::string& error);
  void OnTimeout();
  void EndFetchGDPRRoutineWithFailure(const std::string& reason);
  void ConfigureUserMessagingPlatform();
  void ShowConsentForm();
  static void ShowGranularConsentForm();
  static void ApplyConsent(const std::optional<sdk::ConsentResponse>& answer, std::string_view tag);
  void RegularConsentCycle();
  void ContinueWithUserResponse();
  void OpenPrompt();
  void EndInitialization();
  static void SetCmpEverRequired(bool required);

  SetResult initResult_;
  sdk::Later::Ticket areaRequest_;
  std::weak_ptr<bool> areaListening_;
  std::shared_ptr<bool> timeoutToken_;
};

}  // namespace tessarel
