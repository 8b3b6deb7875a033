/*
 * Keeps waiting answers in one list behind a mutex and runs them from Pump. Posting stamps an
 * answer with its due time and the current frame; TakeDue moves the ready ones out under the lock
 * and keeps the rest in order. Pump runs them after the lock is released, so an answer can itself
 * post without a deadlock.
 */
#include "sdk/later.h"

#include <mutex>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace tessarel::sdk {

namespace {

struct Entry {
  double due = 0;
  std::int64_t frame = 0;
  std::function<void()> answer;
  std::weak_ptr<bool> ticket;
  // Needed because an empty weak_ptr also counts as expired: without the flag, answers posted
  // without a ticket would be dropped.
  bool cancellable = false;
};

struct State {
  std::mutex mutex;
  std::vector<Entry> entries;
};

State& Current() {
  // Never destroyed: a worker thread may still post while the process exits.
  static State* const state = new State;  // NOLINT(cppcoreguidelines-owning-memory): owned by no one
  return *state;
}

void Add(Entry entry) {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  state.entries.push_back(std::move(entry));
}

std::vector<Entry> TakeDue() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  const GameClock& clock = Clock();
  std::vector<Entry> due;
  std::vector<Entry> waiting;
  for (auto& entry : state.entries) {
    // An answer posted in frame 10 at time 4.0 with a delay of 0.5 runs at the first pump from
    // frame 11 on whose time is at least 4.5.
    const bool ready = entry.frame < clock.frame && entry.due <= clock.unscaledTime;
    (ready ? due : waiting).push_back(std::move(entry));
  }
  state.entries = std::move(waiting);
  return due;
}

}  // namespace

void Later::Post(double delaySeconds, std::function<void()> answer) {
  Add({Clock().unscaledTime + delaySeconds, Clock().frame, std::move(answer), {}, false});
}

void Later::PostFromThread(std::function<void()> answer) {
  // Due at once and from "an earlier frame": the worker reads nothing of the main thread's clock.
  Add({0, -1, std::move(answer), {}, false});
}

Later::Ticket Later::PostCancellable(double delaySeconds, std::function<void()> answer) {
  auto ticket = std::make_shared<bool>(true);
  Add({Clock().unscaledTime + delaySeconds, Clock().frame, std::move(answer), ticket, true});
  return ticket;
}

void Later::Pump() {
  for (auto& entry : TakeDue()) {
    // Checked right before each run, so one answer can still cancel a later one of the same batch.
    if (entry.cancellable && entry.ticket.expired()) continue;
    try {
      entry.answer();
    } catch (const std::exception& error) {
      LogException("an outside service's answer", error);
    }
  }
}

std::size_t Later::Pending() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  return state.entries.size();
}

void Later::Clear() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  state.entries.clear();
}

}  // namespace tessarel::sdk
