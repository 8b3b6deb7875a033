// The social SDK's stand-in: initialised on a later frame unless told to fail or stay silent.
#include "sdk/facebook.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "facebook";

class LocalFacebook final : public Facebook {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override {
    local::Record(kService, "Init");
    local::AnswerLater(kService, "Init", [this, done = std::move(done)](const Failure& failure) {
      initialized_ = !failure;
      done();
    });
  }
  void ActivateApp() override { local::Record(kService, "ActivateApp"); }
  void SetAdvertiserTrackingEnabled(bool enabled) override {
    local::Record(kService, "SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
  }

 private:
  bool initialized_ = false;
};

}  // namespace

Facebook& Facebook::Get() {
  static LocalFacebook facebook;
  return facebook;
}

}  // namespace tessarel::sdk
