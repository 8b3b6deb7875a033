/*
 * Runs one guarded start for modules, services and bridges, with the shape choosing the checks,
 * timing and wording. Initialize() reaches SetState() through a failed check or through the
 * callback given to OnInitialize(), and SetState() publishes the result and calls the waiters in
 * completion_. An offline failure also subscribes to network changes, whose handler clears the set
 * mark and runs Initialize() again.
 */
#include "core/modules/start_up.h"

#include "core/services/internet_connection_manager.h"
#include "engine/platform/clock.h"

namespace tessarel {

namespace {

double Now() { return Clock().unscaledTime; }

}  // namespace

StartUp::StartUp(Shape shape, std::string typeName) : shape_(shape), typeName_(std::move(typeName)) {}

// Built on first use, not in the constructor, where the virtual InitialLogFlags() would not yet
// reach a derived class's override.
Logger& StartUp::logger() {
  if (!logger_) {
    logger_.emplace();
    logger_->Prefix = typeName_;
    logger_->Flags = InitialLogFlags();
  }
  return *logger_;
}

void StartUp::Initialize() {
  // A failure counts as set too, so a plain second call after one is refused; the network handler
  // clears the mark first.
  if (completion_.IsSet()) {
    logger().Error("Already initialized!");
    return;
  }
  if (initializing_) {
    logger().Error("Already initializing!");
    return;
  }
  initializing_ = true;
  if (shape_ != Shape::Bridge) startTime_ = endTime_ = Now();

  // A bridge always needs the network, a module when its configuration says so, a service never.
  bool needsNetwork = shape_ == Shape::Bridge;
  if (shape_ == Shape::Module) {
    const ConfigCheck check = CheckConfig();
    if (!check.mayStart) {
      logger().Error(check.error);
      SetState(InitializationResult::FailedToInitialize);
      return;
    }
    needsNetwork = check.internetRequired;
  }
  if (needsNetwork && FailOffline()) return;

  logger().Info(shape_ != Shape::Service && lateInitialized_ ? "LateInitializing..." : "Initializing...");
  OnInitialize([this](InitializationResult result) { SetState(result); });
}

bool StartUp::FailOffline() {
  if (InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable) return false;
  logger().Error("App is offline, will initialize again after being online.");
  SetState(InitializationResult::FailedToInitialize);
  if (!waitingForNetwork_) {
    waitingForNetwork_ = true;
    InternetConnectionManager::NetworkReachabilityChanged().Add({this, &StartUp::OnNetworkReachabilityChanged});
  }
  return true;
}

void StartUp::OnNetworkReachabilityChanged(NetworkReachability reachability) {
  if (reachability == NetworkReachability::NotReachable) return;
  // Unsubscribed and unflagged before the restart, so a start that finds the network gone again
  // can subscribe anew.
  InternetConnectionManager::NetworkReachabilityChanged().Remove({this, &StartUp::OnNetworkReachabilityChanged});
  waitingForNetwork_ = false;
  completion_.MarkSet(false);
  lateInitialized_ = true;
  Initialize();
}

void StartUp::SetState(InitializationResult result) {
  if (completion_.IsSet()) return;
  // Marked before the waiters run, so a callback registered by one of them is called at once. The
  // end time and the value come before Complete() too, so waiters see both final.
  completion_.MarkSet(true);
  initializing_ = false;
  if (shape_ != Shape::Bridge) endTime_ = Now();
  completion_.State().SetValue(result);
  completion_.Complete();

  const std::string name = EnumName(result);
  switch (shape_) {
    case Shape::Module:
      logger().Info("{0}Initialization complete with result: {1}. It took {2} seconds.", LatePrefix(), name,
                    InitializationDuration());
      break;
    case Shape::Service:
      logger().Info("Status: {0}. It took {1} seconds.", name, InitializationDuration());
      break;
    case Shape::Bridge:
      logger().Info("{0}Initialization complete with result: {1}", LatePrefix(), name);
      break;
  }
}

void StartUp::WhenReady(std::function<void(InitializationResult)> callback) {
  completion_.WhenReady(std::move(callback));
}

// For a service with a method name, having to wait logs a warning and the late call an info line;
// a callback run at once logs neither.
void StartUp::WhenInitialized(std::function<void()> callback, std::string_view methodName) {
  const bool service = shape_ == Shape::Service && !methodName.empty();
  std::function<void()> afterLateCall;
  if (service)
    afterLateCall = [this, name = std::string(methodName)] {
      logger().Info(name + " invoked after successful initialization");
    };
  const bool calledNow = completion_.WhenResult(InitializationResult::Initialized, std::move(callback), afterLateCall);
  if (!calledNow && service)
    logger().Warning(std::string(methodName) + " will be invoked after successful initialization");
}

}  // namespace tessarel
