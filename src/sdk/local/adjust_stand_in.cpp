// The attribution SDK's stand-in: gives the install its id (the settings' answer "adjust: adid") when it starts,
// reports an organic attribution, and answers every tracked event with a success.
#include "sdk/adjust.h"
#include "sdk/call_log.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "adjust";

// The result holds the app token and the secret's parts as they are; Start masks both before
// recording it.
nlohmann::ordered_json ConfigJson(const AdjustConfig& c) {
  return {{"appToken", c.appToken},
          {"environment", c.environment},
          {"logLevel", c.logLevel},
          {"sendInBackground", c.sendInBackground},
          {"eventBuffering", c.eventBuffering},
          {"launchDeferredDeeplink", c.launchDeferredDeeplink},
          {"defaultTracker", c.defaultTracker},
          {"urlStrategy", c.urlStrategy},
          {"appSecret", {c.secretId, c.info1, c.info2, c.info3, c.info4}},
          {"delayStart", c.delayStart},
          {"needsCost", c.needsCost},
          {"preinstallTracking", c.preinstallTracking},
          {"preinstallFilePath", c.preinstallFilePath},
          {"coppaCompliant", c.coppaCompliant},
          {"playStoreKidsApp", c.playStoreKidsApp},
          {"linkMe", c.linkMe},
          {"deactivateSkAdNetworkHandling", c.deactivateSkAdNetworkHandling}};
}

// Keeps the configuration because its callbacks are called long after Start has returned. Queued
// answers capture `this`, so the instance has to outlive them; Get holds it in a static.
class LocalAdjust final : public Adjust {
 public:
  void Start(const AdjustConfig& config) override {
    // The app token and the app secret never reach the call log in the clear.
    CallLog::AddSecret(config.appToken);
    // A part of zero is not registered, so the bare text "0" does not become a secret.
    for (const auto part : {config.secretId, config.info1, config.info2, config.info3, config.info4})
      if (part != 0) CallLog::AddSecret(std::to_string(part));
    auto json = ConfigJson(config);
    // An empty token stays visible as empty, so the log shows a start that had none. The secret is
    // masked whatever its parts are.
    if (!config.appToken.empty()) json["appToken"] = "***";
    json["appSecret"] = "***";
    local::Record(kService, "start", json);
    // Stored before the answer is queued, since the answer looks up attributionChanged in this
    // copy and not in the caller's object.
    config_ = config;
    // The install's id is known from the start; the attribution follows on a later frame.
    if (!local::BehaviourOf(kService, "start").fail)
      adid_ = Settings::Answer(kService, "adid").value_or("5e7a1c3b9d2f4e6a8b0c1d2e3f405162");
    // On failure the attribution stays unset and attributionChanged is not called.
    local::AnswerLater(kService, "start", [this](const Failure& failure) {
      if (failure) return;
      // The values go in by position, so they must follow the order of AdjustAttribution's fields.
      // The attribution is stored before the callback runs, so a GetAttribution call from inside
      // it already finds it.
      attribution_ = AdjustAttribution{adid_, "Organic", "", "", "", "", "Organic", "", "", 0.0, "", ""};
      if (config_.attributionChanged) config_.attributionChanged(*attribution_);
    });
  }

  void TrackEvent(const AdjustEvent& event) override {
    // An array of [name, value] pairs, not an object, keeps the parameters' order and any repeated
    // name.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const auto& [name, value] : event.callbackParameters) parameters.push_back({name, value});
    nlohmann::ordered_json args{{"token", event.token}, {"callbackParameters", parameters}};
    // Amount and currency are logged together and only when a revenue is set; a currency without a
    // revenue leaves no trace in the log.
    if (event.revenue) args["revenue"] = {{"amount", *event.revenue}, {"currency", event.currency}};
    if (!event.transactionId.empty()) args["transactionId"] = event.transactionId;
    local::Record(kService, "trackEvent", args);
    AnswerEvent(event.token);
  }
  // Only recorded: unlike TrackEvent, it queues no answer, so neither event callback hears of it.
  void TrackAdRevenue(const AdjustAdRevenue& r) override {
    local::Record(kService, "trackAdRevenue",
                  {{"source", r.source},
                   {"revenue", r.revenue},
                   {"currency", r.currency},
                   {"network", r.network},
                   {"adUnit", r.adUnit},
                   {"placement", r.placement}});
  }
  void TrackAdRevenue(const std::string& source, const std::string& payload) override {
    local::Record(kService, "trackAdRevenue", {{"source", source}, {"payload", payload}});
  }
  // Empty until a Start that the settings do not fail.
  std::string GetAdid() override { return adid_; }
  // Empty until the queued answer of Start has run, so it can still be missing when GetAdid
  // already gives an id.
  std::optional<AdjustAttribution> GetAttribution() override { return attribution_; }
  void SetOfflineMode(bool offline) override { local::Record(kService, "setOfflineMode", {{"offline", offline}}); }
  void OnPause() override { local::Record(kService, "onPause"); }
  void OnResume() override { local::Record(kService, "onResume"); }
  void SetDeviceToken(const std::string& token) override {
    // Registered before the record is made, as the token is part of that record.
    CallLog::AddSecret(token);
    local::Record(kService, "setDeviceToken", {{"token", token}});
  }
  void AppWillOpenUrl(const std::string& url) override { local::Record(kService, "appWillOpenUrl", {{"url", url}}); }

 private:
  // Takes the token by value into the queued answer, because the event may be gone by then. The id
  // and the callbacks are read only when the answer runs.
  void AnswerEvent(const std::string& token) {
    local::AnswerLater(kService, "trackEvent", [this, token](const Failure& failure) {
      // The first field is the failure's reason, or "Event tracked" on success; the values again
      // go in by position.
      AdjustEventResult result{failure.value_or("Event tracked"), "", adid_, token, "", "", false};
      const auto& callback = failure ? config_.eventFailure : config_.eventSuccess;
      // Either callback may be unset, and calling an empty std::function would throw.
      if (callback) callback(result);
    });
  }

  AdjustConfig config_;
  std::string adid_;
  std::optional<AdjustAttribution> attribution_;
};

}  // namespace

Adjust& Adjust::Get() {
  static LocalAdjust adjust;
  return adjust;
}

}  // namespace tessarel::sdk
