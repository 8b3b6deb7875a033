// The start-up state machine that modules, services and SDK bridges share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/logger.h"
#include "core/modules/completion.h"
#include "core/modules/initialization_result.h"
#include "core/services/network_reachability.h"

namespace tessarel {

/// One asynchronous start-up that ends in one InitializationResult: Idle, then Running once Initialize() passed its
/// guards, then Completed(result). The only way back is the late start: a module or bridge that needs the network and
/// found it unreachable fails, waits for the first reachable report, and starts once more with LateInitialized() set.
///
/// The concrete start-up is OnInitialize(setResult). It runs on the main thread, may finish at once or later (also from
/// an action queued on the main-thread dispatcher) and calls `setResult` once; later calls are ignored. Every step logs
/// the fixed lines of its shape through logger(). The instance lives for the whole process.
class StartUp : public IAsyncInitialize {
 public:
  using SetResult = std::function<void(InitializationResult)>;

  virtual ~StartUp() = default;
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  /// The guarded start-up: logs "Already initialized!" or "Already initializing!" and does nothing when a result is set
  /// or a start-up is running.
  void Initialize();

  /// `callback` with whatever result the start-up produces; at once when there is one. Empty: nothing.
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  /// `callback` once a start-up has succeeded: at once when it has, otherwise after the first success (a failed start
  /// keeps it waiting for the late start). A service that has to wait logs `methodName` when it is not empty.
  void WhenInitialized(std::function<void()> callback, std::string_view methodName = {});

  /// True when a result is set and it is Initialized.
  bool Ready() const { return completion_.IsSet() && completion_.Value() == InitializationResult::Initialized; }
  /// The result subject; FailedToInitialize until a success.
  Subject<InitializationResult>& State() { return completion_.State(); }
  InitializationResult Result() const { return completion_.Value(); }

  /// The current start-up is the retry after the network came back.
  bool LateInitialized() const { return lateInitialized_; }
  void SetLateInitialized(bool late) { lateInitialized_ = late; }
  /// Seconds of real time from the start of the start-up to its result (or to its start while it runs).
  double InitializationDuration() const { return endTime_ - startTime_; }

  /// Made on first use, named after the concrete type; its levels are fixed then.
  Logger& logger();

 protected:
  enum class Shape { Module, Service, Bridge };

  /// What the configuration says before a start: whether it may begin (else the error line to log) and whether it
  /// needs the network.
  struct ConfigCheck {
    bool mayStart = true;
    std::string error;
    bool internetRequired = false;
  };

  StartUp(Shape shape, std::string typeName);

  /// The concrete start-up.
  virtual void OnInitialize(SetResult setResult) = 0;
  /// Modules check their configuration here; the others have none.
  virtual ConfigCheck CheckConfig() { return {}; }
  /// The levels the logger gets when it is made.
  virtual LogFlags InitialLogFlags() { return LogFlags::All; }

  const std::string& typeName() const { return typeName_; }

 private:
  void SetState(InitializationResult result);
  bool FailOffline();
  void OnNetworkReachabilityChanged(NetworkReachability reachability);
  std::string_view LatePrefix() const { return lateInitialized_ ? "Late" : ""; }

  const Shape shape_;
  const std::string typeName_;
  Completion completion_;
  bool initializing_ = false;
  bool lateInitialized_ = false;
  bool waitingForNetwork_ = false;
  double startTime_ = 0;
  double endTime_ = 0;
  std::optional<Logger> logger_;
};

}  // namespace tessarel
