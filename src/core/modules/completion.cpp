/*
 * Runs callbacks at once when a fitting result is already set, and otherwise queues them for
 * Complete(). The mutex guards the waiter list only; callbacks run outside it, so they may
 * register further waiters.
 */
#include "core/modules/completion.h"

#include <algorithm>

#include "engine/scene/call.h"

namespace tessarel {

void Completion::WhenReady(ResultCallback callback) {
  if (!callback) return;
  if (IsSet()) {
    callback(Value());
    return;
  }
  std::lock_guard lock(mutex_);
  waiters_.push_back(std::make_shared<Waiter>(Waiter{std::nullopt, std::move(callback), {}, {}}));
}

// True means nothing was queued. A set but different result still queues the callback, and
// afterLateCall runs only for queued ones.
bool Completion::WhenResult(InitializationResult expected, std::function<void()> callback,
                            std::function<void()> afterLateCall) {
  if (!callback) return true;
  if (IsSet() && Value() == expected) {
    callback();
    return true;
  }
  std::lock_guard lock(mutex_);
  waiters_.push_back(std::make_shared<Waiter>(Waiter{expected, {}, std::move(callback), std::move(afterLateCall)}));
  return false;
}

void Completion::Complete() {
  std::vector<std::shared_ptr<Waiter>> snapshot;
  {
    std::lock_guard lock(mutex_);
    // Waiters added by callbacks miss this pass, and the shared pointers keep each waiter alive
    // after its removal from the list.
    snapshot = waiters_;
  }
  const InitializationResult result = Value();
  for (const auto& waiter : snapshot) {
    // A waiter for another result stays listed for a later Complete().
    if (waiter->expected && *waiter->expected != result) continue;
    {
      // Off the list before it runs, so that a waiter that starts the module again is not called twice.
      std::lock_guard lock(mutex_);
      std::erase(waiters_, waiter);
    }
    SafeCall("start-up waiter", [&] {
      if (waiter->onAny) waiter->onAny(result);
      if (waiter->onExpected) waiter->onExpected();
      if (waiter->afterLateCall) waiter->afterLateCall();
    });
  }
}

}  // namespace tessarel
