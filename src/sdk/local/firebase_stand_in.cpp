// The app platform's stand-in: the app core is up once its check has answered; remote values come from the settings'
// "remote: firebase:" table once fetched and activated.
#include <map>
#include <mutex>

#include "sdk/firebase.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "firebase";

class LocalFirebaseApp final : public FirebaseApp {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    local::Record(kService, "CheckAndFixDependencies");
    local::AnswerLater(kService, "CheckAndFixDependencies", [this, done = std::move(done)](const Failure& failure) {
      hasInstance_ = !failure;
      done(failure ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    });
  }
  bool HasDefaultInstance() const override { return hasInstance_; }
  void SetCrashlyticsUserId(const std::string& id) override { local::Record("crashlytics", "SetUserId", {{"id", id}}); }

 private:
  bool hasInstance_ = false;
};

class LocalFirebaseAnalytics final : public FirebaseAnalytics {
 public:
  void LogEvent(const std::string& name) override {
    CheckUp();
    local::Record("analytics", "LogEvent", {{"name", name}});
  }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    CheckUp();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& parameter : parameters) list.push_back(ToJson(parameter));
    local::Record("analytics", "LogEvent", {{"name", name}, {"parameters", list}});
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    CheckUp();
    local::Record("analytics", "SetUserProperty", {{"name", name}, {"value", value}});
  }
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    CheckUp();
    local::Record("analytics", "SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
  }
  void SetUserId(const std::string& id) override {
    CheckUp();
    local::Record("analytics", "SetUserId", {{"id", id}});
  }

 private:
  static void CheckUp() {
    if (!FirebaseApp::Get().HasDefaultInstance()) throw SdkError("the default app instance is not ready");
  }
  static nlohmann::ordered_json ToJson(const AnalyticsParameter& parameter) {
    nlohmann::ordered_json item{{"name", parameter.name}};
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          item["type"] = std::is_same_v<V, std::int64_t> ? "int64" : std::is_same_v<V, double> ? "double" : "text";
          item["value"] = value;
        },
        parameter.value);
    return item;
  }
};

class LocalFirebaseRemoteConfig final : public FirebaseRemoteConfig {
 public:
  void SetConfigSettings(std::uint64_t fetchTimeoutMs, std::uint64_t minimumFetchIntervalMs, Done done) override {
    local::Record("remoteConfig", "SetConfigSettings",
                  {{"fetchTimeoutMs", fetchTimeoutMs}, {"minimumFetchIntervalMs", minimumFetchIntervalMs}});
    local::AnswerLater("remoteConfig", "SetConfigSettings", std::move(done));
  }
  void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults, Done done) override {
    local::Record("remoteConfig", "SetDefaults", {{"count", defaults.size()}});
    local::AnswerLater("remoteConfig", "SetDefaults",
                       [this, defaults = std::move(defaults), done = std::move(done)](const Failure& failure) {
                         if (!failure) defaults_ = {defaults.begin(), defaults.end()};
                         done(failure);
                       });
  }
  void Fetch(std::uint64_t cacheExpirationMs, Done done) override {
    local::Record("remoteConfig", "Fetch", {{"cacheExpirationMs", cacheExpirationMs}});
    local::AnswerLater("remoteConfig", "Fetch", [this, done = std::move(done)](const Failure& failure) {
      fetched_ = !failure;
      done(failure);
    });
  }
  void Activate(Done done) override {
    local::Record("remoteConfig", "Activate");
    local::AnswerLater("remoteConfig", "Activate", [this, done = std::move(done)](const Failure& failure) {
      activated_ = fetched_ && !failure;
      done(failure);
    });
  }
  RemoteConfigValue GetValue(const std::string& key) override {
    if (activated_) {
      if (auto remote = Settings::Remote("firebase", key)) return RemoteConfigValue(*remote);
    }
    const auto it = defaults_.find(key);
    return it == defaults_.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
  }

 private:
  std::map<std::string, std::string, std::less<>> defaults_;
  bool fetched_ = false;
  bool activated_ = false;
};

}  // namespace

FirebaseApp& FirebaseApp::Get() {
  static LocalFirebaseApp app;
  return app;
}

FirebaseAnalytics& FirebaseAnalytics::Get() {
  static LocalFirebaseAnalytics analytics;
  return analytics;
}

FirebaseRemoteConfig& FirebaseRemoteConfig::Get() {
  static LocalFirebaseRemoteConfig config;
  return config;
}

}  // namespace tessarel::sdk
