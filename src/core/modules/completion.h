// The result of a start-up and the callbacks waiting for it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/modules/initialization_result.h"
#include "core/reactive/subject.h"

namespace tessarel {

/// Holds a start-up's result (a subject that starts at FailedToInitialize), whether one has been set, and the waiters.
///
/// Waiters are called by Complete, in the order they were registered, on the calling thread, from a snapshot: a waiter
/// registered while the others run waits for the next completion (or, when the result is already marked as set, is
/// called at once by its registration). Registering is safe on any thread; completing belongs to the main thread.
class Completion {
 public:
  using ResultCallback = std::function<void(InitializationResult)>;

  Subject<InitializationResult>& State() { return state_; }
  const Subject<InitializationResult>& State() const { return state_; }
  InitializationResult Value() const { return state_.Value(); }

  /// A result has been set.
  bool IsSet() const { return set_.load(); }
  void MarkSet(bool set) { set_.store(set); }

  /// Set: `callback(value)` now. Otherwise once, with whatever result the next completion brings.
  void WhenReady(ResultCallback callback);

  /// Set and holding `expected`: `callback()` now, and true. Otherwise a waiter that stays through every completion
  /// that brings another result and calls back (then goes) at the first that brings `expected`; `afterLateCall` runs
  /// right after that late call. Returns false when it had to wait.
  bool WhenResult(InitializationResult expected, std::function<void()> callback,
                  std::function<void()> afterLateCall = {});

  /// Calls the waiters with the subject's value.
  void Complete();

 private:
  struct Waiter {
    std::optional<InitializationResult> expected;  // none: any result
    ResultCallback onAny;
    std::function<void()> onExpected;
    std::function<void()> afterLateCall;
  };

  Subject<InitializationResult> state_{InitializationResult::FailedToInitialize};
  std::atomic<bool> set_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<Waiter>> waiters_;
};

}  // namespace tessarel
