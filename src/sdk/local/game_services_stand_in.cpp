// The online-services core's stand-in: always answers (nothing upstream guards it with a time-out), failing only
// when told to.
#include "sdk/game_services.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "gameServices";

class LocalGameServices final : public GameServices {
 public:
  void Initialize(const std::string& environment, std::function<void(Failure)> done) override {
    local::Record(kService, "Initialize", {{"environment", environment}});
    state_ = GameServicesState::Initializing;
    // Never silent: a start that never answered would hold the store's start-up for good.
    Behaviour behaviour = local::BehaviourOf(kService, "Initialize");
    Later::Post(behaviour.delay, [this, failure = behaviour.fail, done = std::move(done)] {
      state_ = failure ? GameServicesState::Uninitialized : GameServicesState::Initialized;
      done(failure);
    });
  }
  GameServicesState State() const override { return state_; }
  void SetExternalUserId(const std::string& id) override { local::Record(kService, "SetExternalUserId", {{"id", id}}); }

 private:
  GameServicesState state_ = GameServicesState::Uninitialized;
};

}  // namespace

GameServices& GameServices::Get() {
  static LocalGameServices services;
  return services;
}

}  // namespace tessarel::sdk
