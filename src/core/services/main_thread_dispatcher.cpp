#include "core/services/main_thread_dispatcher.h"

#include <deque>
#include <exception>
#include <mutex>

#include "core/runtime/load_hooks.h"

namespace tessarel {

namespace {

struct Queue {
  std::recursive_mutex mutex;
  std::deque<std::function<Routine()>> actions;
};

Queue& ExecutionQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadDispatcher::EnqueueRoutine(std::function<Routine()> makeRoutine) {
  if (!makeRoutine) return;
  auto& queue = ExecutionQueue();
  std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(makeRoutine));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  EnqueueRoutine([action = std::move(action)] { return ActionWrapper(action); });
}

std::future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
  auto promise = std::make_shared<std::promise<bool>>();
  auto future = promise->get_future();
  Enqueue([promise, action = std::move(action)] {
    try {
      if (action) action();
      promise->set_value(true);
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return future;
}

std::size_t MainThreadDispatcher::Pending() {
  auto& queue = ExecutionQueue();
  std::lock_guard lock(queue.mutex);
  return queue.actions.size();
}

namespace {

// Keeps the factory (and so a lambda coroutine's captures) alive for as long as the routine it made runs.
Routine Owning(std::function<Routine()> makeRoutine) { co_await makeRoutine(); }

}  // namespace

Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
  action();
  co_await NextFrame();
}

void MainThreadDispatcher::Inject() { Instance(); }

void MainThreadDispatcher::OnUpdate() { Drain(); }

void MainThreadDispatcher::Drain() {
  auto& queue = ExecutionQueue();
  std::lock_guard lock(queue.mutex);
  while (!queue.actions.empty()) {
    auto next = std::move(queue.actions.front());
    queue.actions.pop_front();
    Run(Owning(std::move(next)));
  }
}

TESSAREL_LOAD_HOOK(BeforeFirstScene, MainThreadDispatcher::Inject);

}  // namespace tessarel
