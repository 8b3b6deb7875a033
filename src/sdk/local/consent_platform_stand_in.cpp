// The consent platform's stand-in. Its scripted answers ("answers: consentPlatform:") say whether it is present,
// whether it asks, and what the player answers in its layers: `present` (true), `shouldCollectConsent` (false),
// `firstLayer` and `secondLayer` (an interaction name, default "AcceptAll") and `consents` (a JSON list of
// {templateId, status}). It never stays silent at Initialize, since nothing guards that call with a time-out.
#include <nlohmann/json.hpp>

#include "sdk/consent_platform.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "consentPlatform";

ConsentInteraction InteractionNamed(std::string_view name) {
  if (name == "DenyAll") return ConsentInteraction::DenyAll;
  if (name == "Granular") return ConsentInteraction::Granular;
  if (name == "NoInteraction") return ConsentInteraction::NoInteraction;
  return ConsentInteraction::AcceptAll;
}

std::vector<ServiceConsent> ScriptedConsents() {
  std::vector<ServiceConsent> consents;
  const auto text = Settings::Answer(kService, "consents");
  if (!text) return consents;
  const auto list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) return consents;
  for (const auto& item : list)
    if (item.is_object()) consents.push_back({item.value("templateId", ""), item.value("status", false)});
  return consents;
}

class LocalConsentPlatform final : public ConsentPlatform {
 public:
  void Initialize(std::function<void(bool)> onReady, std::function<void(std::string)> onError) override {
    local::Record(kService, "Initialize");
    const Behaviour behaviour = local::BehaviourOf(kService, "Initialize");
    const bool ask = Settings::Answer(kService, "shouldCollectConsent").value_or("false") == "true";
    Later::Post(behaviour.delay,
                [failure = behaviour.fail, ask, onReady = std::move(onReady), onError = std::move(onError)] {
                  if (failure) {
                    onError(*failure);
                  } else {
                    onReady(ask);
                  }
                });
  }
  void ShowFirstLayer(ConsentLayout layout, Dismissed onDismiss) override {
    local::Record(kService, "ShowFirstLayer", {{"layout", static_cast<int>(layout)}});
    Answer("firstLayer", std::move(onDismiss));
  }
  void ShowSecondLayer(bool showCloseButton, Dismissed onDismiss) override {
    local::Record(kService, "ShowSecondLayer", {{"showCloseButton", showCloseButton}});
    Answer("secondLayer", std::move(onDismiss));
  }

 private:
  static void Answer(std::string_view layer, Dismissed onDismiss) {
    const ConsentResponse response{InteractionNamed(Settings::Answer(kService, layer).value_or("AcceptAll")),
                                   ScriptedConsents()};
    local::AnswerLater(kService, layer, [response, onDismiss = std::move(onDismiss)](const Failure& failure) {
      onDismiss(failure ? std::nullopt : std::optional<ConsentResponse>(response));
    });
  }
};

}  // namespace

ConsentPlatform* ConsentPlatform::Instance() {
  static LocalConsentPlatform platform;
  if (Settings::Answer(kService, "present").value_or("true") == "false") return nullptr;
  return &platform;
}

}  // namespace tessarel::sdk
