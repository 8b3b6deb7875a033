// The queue on which the local stand-ins answer: on a later frame, on the main thread, like an SDK's callback that
// the game has moved to its main thread.
#pragma once

#include <functional>
#include <memory>

namespace tessarel::sdk {

/// Answers waiting for their time. Post on the main thread (the delay counts on its clock), PostFromThread from any
/// other; Pump once a frame on the main thread runs, oldest first, every answer whose delay of real time has passed
/// and that was posted on an earlier frame (so an answer is never given inside the call that asked for it). An answer
/// posted while pumping waits for a later pump.
class Later {
 public:
  /// A handle that drops the answer when reset or destroyed before it runs.
  using Ticket = std::shared_ptr<bool>;

  static void Post(double delaySeconds, std::function<void()> answer);
  /// From a thread beside the game: runs at the next pump. Safe until the process has ended, so a worker that finishes
  /// while the game exits does no harm.
  static void PostFromThread(std::function<void()> answer);
  /// The same, dropped once the returned ticket is gone.
  [[nodiscard]] static Ticket PostCancellable(double delaySeconds, std::function<void()> answer);

  /// Runs the due answers; one that throws is logged and the others still run.
  static void Pump();
  static std::size_t Pending();
  /// Drops every waiting answer (tests).
  static void Clear();
};

}  // namespace tessarel::sdk
