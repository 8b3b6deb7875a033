/*
 * Finds out whether the player falls under GDPR, obtains a consent answer and reports the result
 * of the consent start. The start sends an area request and, when online, asks the consent
 * platform whether to show its form; offline, or when the platform is missing, fails or has
 * nothing to collect, it falls back to the stored answer or the in-game prompt. These paths meet
 * in EndInitialization, which turns the area request's failure flag into the result. The answer
 * and the "CMP required" flag are kept in preferences, while the area, the failure flag and the
 * CMP analytics last for one run.
 */
#include "services/consent/data_usage_consent_manager.h"

#include <nlohmann/json.hpp>

#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/services/routine_manager.h"
#include "core/services/timeout_manager.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "sdk/http.h"

namespace tessarel {

namespace {

// Stored answers are found by this key, so changing it would make existing players look as if they
// had never answered.
constexpr std::string_view kUserConsentKey = "userConsent";
constexpr std::string_view kCmpRequiredKey = "isCmpRequired";
constexpr std::string_view kTimeoutContext = "DataUsageConsentManager";
// Used twice: as the limit of the HTTP request itself and as that of the timeout context watching
// it.
constexpr float kAreaTimeout = 7;

/// State that lives for one run.
struct RunState {
  // Holds back the in-game prompt until cleared, either by RegularConsentCycle or by a first
  // answer on the platform's form.
  bool waitingForAttResponse = true;
  // Until the area answer arrives, IsGDPRRequired() is therefore false.
  ConsentArea currentArea = ConsentArea::Safe;
  bool gdprFailure = false;
  std::optional<DataUsageConsentManager::Analytics> cmpAnalytics;
};

RunState& Run() {
  static RunState state;
  return state;
}

bool Reachable() { return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable; }

// Builds a log text: AcceptAll with templates a on and b off gives "{userInteraction: AcceptAll,
// consents: [a=true, b=false]}".
std::string ResponseText(const sdk::ConsentResponse& response) {
  std::string text = "{userInteraction: " + EnumName(response.userInteraction) + ", consents: [";
  for (std::size_t i = 0; i < response.consents.size(); ++i)
    text += (i ? ", " : "") + response.consents[i].templateId + "=" + (response.consents[i].status ? "true" : "false");
  return text + "]}";
}

/// The answer a layer's interaction stores: a player who denied everything is never recorded as having said yes.
std::optional<DataUsageConsent::UserResponse> StoredAnswerOf(const std::optional<sdk::ConsentResponse>& answer) {
  if (!answer) return std::nullopt;
  if (answer->userInteraction == sdk::ConsentInteraction::DenyAll) return DataUsageConsent::UserResponse::No;
  if (answer->userInteraction == sdk::ConsentInteraction::AcceptAll) return DataUsageConsent::UserResponse::Yes;
  // Any other interaction has no single yes or no, so the caller decides: the first layer falls
  // back to Yes, the second leaves the stored answer alone.
  return std::nullopt;
}

// `then` is taken by value so that it lives in the coroutine's frame; a reference could dangle
// while the routine is suspended.
Routine WaitForAttResponse(std::function<void()> then) {
  co_await Until([] { return !Run().waitingForAttResponse; });
  then();
}

}  // namespace

void DataUsageConsentConfig::Describe(Type<DataUsageConsentConfig>& type) {
  type.Base<ModuleConfig>();
  type.Field("Enabled", &DataUsageConsentConfig::enabled);
  type.Field("LogFlags", &DataUsageConsentConfig::logFlags);
  type.Field("promptPrefab", &DataUsageConsentConfig::promptPrefab);
  type.Field("ageRestriction", &DataUsageConsentConfig::ageRestriction);
  type.Field("companyName", &DataUsageConsentConfig::companyName);
  type.Field("privacyPolicyURL", &DataUsageConsentConfig::privacyPolicyURL);
  type.Field("termsAndConditionsURL", &DataUsageConsentConfig::termsAndConditionsURL);
  type.Field("userentricsLayout", &DataUsageConsentConfig::userentricsLayout);
  type.Field("usageDescription", &DataUsageConsentConfig::usageDescription);
  type.Field("geolocationURL", &DataUsageConsentConfig::geolocationURL);
}

void DataUsageConsentDebugger::InitializeOptionalParameters() {
  using M = DataUsageConsentManager;
  AddRequiredView<std::string>(
      "UserConsent", [] { return EnumName(M::UserConsent()); }, {}, 1);
  AddRequiredView<std::string>(
      "UserAdTracking", [] { return EnumName(M::UserAdTracking()); }, {}, 2);
  AddRequiredView<bool>(
      "IsGDPRRequired", [] { return M::IsGDPRRequired(); }, {}, 3);
  AddRequiredView<bool>(
      "IsCCPARequired", [] { return M::IsCCPARequired(); }, {}, 4);
  AddRequiredView<bool>(
      "GDPRFailure", [] { return M::GDPRFailure(); }, {}, 5);
  AddOptionalButton(
      "SetUserConsentToYes", [] { M::SetUserConsent(M::UserResponse::Yes); }, 6);
  AddOptionalButton(
      "SetUserConsentToNo", [] { M::SetUserConsent(M::UserResponse::No); }, 7);
  // The buttons change only the stored answer and do not rerun the flow. After this one, the next
  // RegularConsentCycle no longer finds an answer and goes on to the prompt.
  AddOptionalButton(
      "SetUserConsentToUnknown", [] { M::SetUserConsent(M::UserResponse::Unknown); }, 8);
}

DataUsageConsentManager::UserResponse DataUsageConsentManager::UserConsent() {
  // The enum's numbers are the storage format: reordering UserResponse would change the meaning of
  // answers already saved. A missing entry reads as 0.
  return static_cast<UserResponse>(AppStorage::preferences().GetInt(kUserConsentKey, 0));
}

void DataUsageConsentManager::SetUserConsent(UserResponse response) {
  AppStorage::preferences().SetInt(kUserConsentKey, static_cast<std::int64_t>(response));
  Instance().logger().Info("Set user consent: {0}", EnumName(response));
}

bool DataUsageConsentManager::IsGDPRRequired() { return Run().currentArea == ConsentArea::EuropeEconomicArea; }
bool DataUsageConsentManager::IsCCPARequired() { return Run().currentArea == ConsentArea::California; }
bool DataUsageConsentManager::GDPRFailure() { return Run().gdprFailure; }
ConsentArea DataUsageConsentManager::CurrentArea() { return Run().currentArea; }

bool DataUsageConsentManager::IsCmpEverRequired() {
  // Both halves are needed: the flag outlives the run, the area does not. With the flag at 1 but
  // the area request failed, the area is Safe and this returns false.
  return AppStorage::preferences().GetInt(kCmpRequiredKey, 0) == 1 && IsGDPRRequired();
}

void DataUsageConsentManager::SetCmpEverRequired(bool required) {
  AppStorage::preferences().SetInt(kCmpRequiredKey, required ? 1 : 0);
}

const std::optional<DataUsageConsentManager::Analytics>& DataUsageConsentManager::CmpAnalytics() {
  return Run().cmpAnalytics;
}

// False tells the caller that no CMP form applies to this player. True means the form was asked
// for, not that it was displayed.
bool DataUsageConsentManager::ShowConsentFormInSettings() {
  if (!IsCmpEverRequired()) return false;
  ShowGranularConsentForm();
  return true;
}

void DataUsageConsentManager::OnInitialize(SetResult setResult) {
  // Must come first, since the start can finish before this method returns: offline with a stored
  // answer, RegularConsentCycle goes straight to EndInitialization.
  initResult_ = std::move(setResult);
  // The localization module is started by its own step once it exists; the prompt carries its own texts.
  TimeoutManager::Instance()->CreateContext(kTimeoutContext, kAreaTimeout);
  // Has to precede the offline branch, because it sets the failure flag there. Offline with a
  // stored Yes, the start ends at once, with FailedToInitialize. Online, the request runs
  // alongside the consent flow, and neither waits for the other.
  FetchGDPRStatus();
  if (Reachable()) {
    ConfigureUserMessagingPlatform();
  } else {
    RegularConsentCycle();
  }
}

void DataUsageConsentManager::FetchGDPRStatus() {
  logger().Debug("Checking connection...");
  if (!Reachable()) {
    EndFetchGDPRRoutineWithFailure("No internet");
    return;
  }
  logger().Debug("Connected to network!");
  logger().Debug("Request geolocation check for EEA");
  // `areaRequest_` keeps the request alive, so it is a member and not a local.
  areaRequest_ = sdk::Http::Get(Config()->geolocationURL, kAreaTimeout, [this](const sdk::HttpResult& result) {
    OnDownloadStringCompleted(result.ok, result.body, result.error);
  });
  TimeoutManager::Instance()->StartListeningForTimeout(kTimeoutContext, {this, &DataUsageConsentManager::OnTimeout});
}

void DataUsageConsentManager::OnDownloadStringCompleted(bool ok, const std::string& body, const std::string& error) {
  // Disarms the timeout first, so that an answer already received is not followed by OnTimeout
  // marking the area as failed.
  TimeoutManager::Instance()->StopListeningForTimeout(kTimeoutContext, {this, &DataUsageConsentManager::OnTimeout});
  areaRequest_.reset();
  if (!ok) {
    EndFetchGDPRRoutineWithFailure("Request error - " + error);
    return;
  }
  // With exceptions switched off, a malformed body gives a discarded value, for which is_object()
  // is false, so it takes the failure branch. The contains() test must stay ahead of the lookup,
  // as operator[] on a const object is undefined for a missing key.
  const auto info = nlohmann::json::parse(body, nullptr, false);
  if (!info.is_object() || !info.contains("is_request_in_eea_or_unknown") ||
      !info["is_request_in_eea_or_unknown"].is_boolean()) {
    EndFetchGDPRRoutineWithFailure("the answer is not a geolocation record: " + body);
    return;
  }
  logger().Info("Request Finished (" + body + ")");
  if (info["is_request_in_eea_or_unknown"].get<bool>()) {
    logger().Info("Current Area is EEA");
    Run().currentArea = ConsentArea::EuropeEconomicArea;
  } else {
    logger().Info("Current Area is Safe");
    Run().currentArea = ConsentArea::Safe;
  }
  // Clears a failure left by an earlier attempt in the same run.
  Run().gdprFailure = false;
}

void DataUsageConsentManager::OnTimeout() {
  TimeoutManager::Instance()->StopListeningForTimeout(kTimeoutContext, {this, &DataUsageConsentManager::OnTimeout});
  // Dropping the ticket abandons the request: a later answer is ignored.
  areaRequest_.reset();
  EndFetchGDPRRoutineWithFailure("request time out");
}

// Records the failure but does not end the start; the consent flow goes on, and EndInitialization
// reads the flag later.
void DataUsageConsentManager::EndFetchGDPRRoutineWithFailure(const std::string& reason) {
  logger().Error("GDPR fetching failed. Reason: " + reason);
  Run().currentArea = ConsentArea::Safe;
  Run().gdprFailure = true;
}

void DataUsageConsentManager::ConfigureUserMessagingPlatform() {
  sdk::ConsentPlatform* platform = sdk::ConsentPlatform::Instance();
  if (!platform) {
    // Without the platform nothing would ever report, and the splash would wait for good.
    LogException("DataUsageConsentManager", std::runtime_error("Usercentrics instance is missing."));
    RegularConsentCycle();
    return;
  }
  platform->Initialize(
      [this](bool shouldCollectConsent) {
        // The platform's answers are moved to the main thread before they touch preferences, the
        // scene or the start result.
        MainThreadDispatcher::Enqueue([this, shouldCollectConsent] {
          if (shouldCollectConsent) {
            // Set before the form opens, so the need for a CMP is noted even if the player never
            // answers.
            SetCmpEverRequired(true);
            ShowConsentForm();
            return;
          }
          logger().Info(std::string("USERCENTRICS: Should not collect consent and ") +
                        (IsCmpEverRequired() ? "CMP WAS ASKED BEFORE" : "DID NOT NEED EVER"));
          RegularConsentCycle();
        });
      },
      [this](std::string error) {
        MainThreadDispatcher::Enqueue([this, error = std::move(error)] {
          logger().Error(error);
          // An error still leads to the regular cycle, so that the start gets its result without
          // the platform.
          RegularConsentCycle();
        });
      });
}

void DataUsageConsentManager::ShowConsentForm() {
  sdk::ConsentPlatform* platform = sdk::ConsentPlatform::Instance();
  if (!platform) {
    LogException("DataUsageConsentManager", std::runtime_error("Usercentrics instance is missing."));
    RegularConsentCycle();
    return;
  }
  platform->ShowFirstLayer(Config()->userentricsLayout, [this](std::optional<sdk::ConsentResponse> answer) {
    MainThreadDispatcher::Enqueue([this, answer = std::move(answer)] {
      ApplyConsent(answer, "First");
      // Read before the new answer is stored; afterwards it would no longer show whether the
      // player had answered earlier.
      const UserResponse before = UserConsent();
      // A null answer or a choice other than DenyAll or AcceptAll is stored as Yes here.
      SetUserConsent(StoredAnswerOf(answer).value_or(UserResponse::Yes));
      if (before != UserResponse::Unknown) {
        EndInitialization();
      } else {
        Run().waitingForAttResponse = false;
        EndInitialization();
      }
    });
  });
}

// Serves the settings screen after the start, so it neither ends the initialization nor opens the
// in-game prompt when the platform is missing.
void DataUsageConsentManager::ShowGranularConsentForm() {
  sdk::ConsentPlatform* platform = sdk::ConsentPlatform::Instance();
  if (!platform) {
    LogException("DataUsageConsentManager", std::runtime_error("Usercentrics instance is missing."));
    return;
  }
  platform->ShowSecondLayer(true, [](std::optional<sdk::ConsentResponse> answer) {
    MainThreadDispatcher::Enqueue([answer = std::move(answer)] {
      ApplyConsent(answer, "Second");
      if (const auto stored = StoredAnswerOf(answer)) SetUserConsent(*stored);
    });
  });
}

void DataUsageConsentManager::ApplyConsent(const std::optional<sdk::ConsentResponse>& answer, std::string_view tag) {
  if (!answer) {
    Log(LogSeverity::Info, "[DATAUSAGECONSENTMANAGER] " + std::string(tag) + " Callback: null response");
    return;
  }
  Log(LogSeverity::Info, "[DATAUSAGECONSENTMANAGER] " + std::string(tag) + " Callback: " + ResponseText(*answer));
  auto& analytics = Run().cmpAnalytics;
  // "Result" is written only when the map is created. If the first layer gave AcceptAll and the
  // second later turns template a off, "Result" stays AcceptAll while a becomes false.
  if (!analytics) analytics = Analytics{{"Result", EnumName(answer->userInteraction)}};
  for (const auto& consent : answer->consents) (*analytics)[consent.templateId] = consent.status;
}

// A stored Yes or No ends the start without asking again; only Unknown goes on to the prompt.
void DataUsageConsentManager::RegularConsentCycle() {
  if (const UserResponse answer = UserConsent(); answer != UserResponse::Unknown) {
    logger().Info("UserConsent is already given: " + EnumName(answer) + ". Dismissed.");
    EndInitialization();
    return;
  }
  // This platform has no tracking-authorisation request, so its cycle ends at once.
  Run().waitingForAttResponse = false;
  ContinueWithUserResponse();
}

void DataUsageConsentManager::ContinueWithUserResponse() {
  logger().Info("Waiting for user response to ATT Request");
  RoutineExtensions::Start(WaitForAttResponse([this] {
    logger().Info("ATT response given. Opening in game prompt...");
    OpenPrompt();
  }));
}

void DataUsageConsentManager::OpenPrompt() {
  DataUsageConsentConfig& config = *Config();
  std::unique_ptr<Node> prompt;
  try {
    // If this throws, `prompt` stays null and the missing-view branch below ends the start.
    prompt = TemplateLibrary::Instance().Instantiate(GameRuntime::scene(), config.promptPrefab);
  } catch (const std::exception& error) {
    LogException("DataUsageConsentManager", error);
  }
  // Taken before ownership of the prompt moves into the scene. The pointer stays good, since
  // moving the unique_ptr does not move the node.
  auto* view = prompt ? prompt->GetInChildren<ConsentPromptViewBase>(true) : nullptr;
  if (!view) {
    // A start-up that waited for a prompt that cannot exist would never end.
    logger().Error("The consent prompt \"" + config.promptPrefab + "\" has no ConsentPromptViewBase.");
    EndInitialization();
    return;
  }
  // The node to destroy on dismissal: the prompt itself under "UIRoot", otherwise the holder with
  // the prompt inside it.
  Ref<Node> node;
  if (Node* root = GameRuntime::scene().FindWithTag("UIRoot")) {
    node = &root->Adopt(std::move(prompt));
  } else {
    Node& holder = GameRuntime::scene().CreateRoot("[ConsentPrompt]");
    // Keeps a scene change from removing the prompt while the start is still waiting for its
    // dismissal.
    GameRuntime::KeepAcrossScenes(holder);
    holder.Adopt(std::move(prompt));
    node = &holder;
  }
  view->Set(config);
  // Stores no answer; it only ends the start and removes the prompt. The node is tested because it
  // may be gone already, and it is destroyed last because the view holding this very handler goes
  // with it.
  view->OnPromptDismissed = [this, node] {
    logger().Info("Dismissed at prompt instantiated at ContinueWithUserResponse");
    EndInitialization();
    if (node) node->Destroy();
  };
}

void DataUsageConsentManager::EndInitialization() {
  // The callback is empty until OnInitialize has run, hence the test. The failure flag is read at
  // this moment: a player who has just answered Yes still gets FailedToInitialize if the area
  // request failed before.
  if (initResult_)
    initResult_(Run().gdprFailure ? InitializationResult::FailedToInitialize : InitializationResult::Initialized);
}

namespace {

void InjectConsent() { DataUsageConsentManager::LoadHook(); }

}  // namespace

// Runs ahead of the SDK bridges, whose hooks wait for the first scene, so the consent start is
// normally under way when they ask for it.
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectConsent);

}  // namespace tessarel
