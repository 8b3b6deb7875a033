// The answer of an outside service, looked at once a frame until it has come.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/clock.h"

namespace tessarel::sdk {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

/// No value: the task only succeeds or fails.
struct Done {};

/// A service call in flight. Its outcome becomes visible no earlier than the frame after the call, and then once its
/// delay of real time has passed; a task that never answers stays Running. Copies share one outcome. Main thread.
template <class T>
class Task {
 public:
  /// A task that never answers.
  Task() = default;

  static Task Answer(TaskStatus outcome, T result, std::string error, double delaySeconds) {
    Task task;
    task.state_ = std::make_shared<State>(
        State{outcome, std::move(result), std::move(error), Clock().unscaledTime + delaySeconds, Clock().frame});
    return task;
  }
  static Task Succeed(T result, double delaySeconds) {
    return Answer(TaskStatus::Succeeded, std::move(result), {}, delaySeconds);
  }
  static Task Fail(std::string error, double delaySeconds) {
    return Answer(TaskStatus::Faulted, T{}, std::move(error), delaySeconds);
  }
  static Task Cancel(double delaySeconds) {
    return Answer(TaskStatus::Canceled, T{}, "The call was cancelled.", delaySeconds);
  }

  TaskStatus Status() const {
    if (!state_) return TaskStatus::Running;
    const GameClock& clock = Clock();
    if (clock.frame <= state_->calledInFrame || clock.unscaledTime < state_->readyAt) return TaskStatus::Running;
    return state_->outcome;
  }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool Succeeded() const { return Status() == TaskStatus::Succeeded; }

  /// The value of a task that succeeded; T{} otherwise.
  const T& Result() const {
    static const T none{};
    return Succeeded() ? state_->result : none;
  }
  /// Why a task failed or was cancelled; empty otherwise.
  const std::string& Error() const {
    static const std::string none;
    return IsFaulted() || IsCanceled() ? state_->error : none;
  }

 private:
  struct State {
    TaskStatus outcome;
    T result;
    std::string error;
    double readyAt;
    std::int64_t calledInFrame;
  };
  std::shared_ptr<const State> state_;
};

}  // namespace tessarel::sdk
