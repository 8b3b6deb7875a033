// The ad mediation SDK's stand-in: starts as the settings say; remote values come from "remote: admost:".
#include <charconv>

#include "sdk/admost.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "admost";

// Gives the fallback for a missing text and for one that is not a number from end to end: "12"
// reads as 12, while "12x", " 12" and an empty text give the fallback.
template <class N>
N ReadNumber(const std::optional<std::string>& text, N fallback) {
  if (!text) return fallback;
  N value{};
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

class LocalAdmost final : public Admost {
 public:
  // `done` has to be set, as it is called without a check. It is moved into the queued answer,
  // which also captures `this`.
  void Start(const AdmostStartConfig& config, std::function<void(bool, std::string)> done) override {
    local::Record(kService, "start",
                  {{"appId", config.appId},
                   {"userChild", config.userChild},
                   {"isHuaweiApp", config.isHuaweiApp},
                   {"isApiHttps", config.isApiHttps},
                   {"userConsent", config.userConsent},
                   {"subjectToGdpr", config.subjectToGdpr},
                   {"subjectToCcpa", config.subjectToCcpa}});
    local::AnswerLater(kService, "start", [this, done = std::move(done)](const Failure& failure) {
      // Set before `done` runs, so Started() already tells the outcome inside it.
      started_ = !failure;
      done(!failure, failure.value_or(""));
    });
  }
  bool Started() const override { return started_; }

  // The fallback stands in only for a missing key. A text other than "true" or "1" reads as false
  // even when the fallback is true, whereas the number reads use the fallback for a text they
  // cannot parse.
  bool GetBoolean(const std::string& key, bool fallback) override {
    const auto text = Settings::Remote("admost", key);
    if (!text) return fallback;
    return *text == "true" || *text == "1";
  }
  std::int64_t GetLong(const std::string& key, std::int64_t fallback) override {
    return ReadNumber(Settings::Remote("admost", key), fallback);
  }
  double GetDouble(const std::string& key, double fallback) override {
    return ReadNumber(Settings::Remote("admost", key), fallback);
  }
  std::string GetString(const std::string& key, const std::string& fallback) override {
    return Settings::Remote("admost", key).value_or(fallback);
  }

  // Leaves only a log record; no result comes back to the caller.
  void TrackIapForAndroid(const std::string& receipt, const std::string& price, const std::string& currency,
                          const std::vector<std::string>& tags) override {
    local::Record(kService, "trackIAPForAndroid",
                  {{"receipt", receipt}, {"price", price}, {"currency", currency}, {"tags", tags}});
  }
  void SetAdjustUserId(const std::string& id) override { local::Record(kService, "setAdjustUserId", {{"id", id}}); }

 private:
  bool started_ = false;
};

}  // namespace

Admost& Admost::Get() {
  static LocalAdmost admost;
  return admost;
}

}  // namespace tessarel::sdk
