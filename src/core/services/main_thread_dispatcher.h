// The queue through which other threads hand work to the main thread.
#pragma once

#include <functional>
#include <future>

#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Any thread may queue actions; the main thread runs them once a frame, oldest first, in the dispatcher's update.
/// The queue's lock is held while it drains and is recursive, so an action queued by a running action (on the main
/// thread) runs in the same drain. Every callback of an outside SDK that touches game state comes through here.
///
/// An action runs as the first step of a routine owned by the dispatcher; one that throws is logged and the others
/// still run. Its load-time hook makes the instance on the main thread before the first scene, so the drain exists
/// before any module or outside SDK queues an action.
class MainThreadDispatcher final : public SingletonBehaviour<MainThreadDispatcher> {
 public:
  /// Queues `action`.
  static void Enqueue(std::function<void()> action);
  /// Queues a routine: `makeRoutine` is called on the main thread, which starts it on the dispatcher. (A routine runs
  /// its first step when it is made, so the routine itself cannot travel across threads.)
  static void EnqueueRoutine(std::function<Routine()> makeRoutine);
  /// Queues `action`; the future becomes true after it ran, or holds the exception it threw.
  static std::future<bool> EnqueueAsync(std::function<void()> action);

  static std::size_t Pending();

  /// Load-time hook: makes the instance.
  static void Inject();

 protected:
  void OnUpdate() override;

 private:
  static Routine ActionWrapper(std::function<void()> action);
  void Drain();
};

}  // namespace tessarel
