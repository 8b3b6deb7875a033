/*
 * Numbers the writes of a run under one lock and tells each writer whether its write is the one
 * planned to go wrong. The plan, the running count and the crash hook share a single State, while
 * the sync switch is a separate atomic read without that lock. The count is never reset, so a plan
 * names a write by its number since the run began, not since the plan was made.
 */
#include "engine/storage/write_faults.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

struct State {
  // A copy of files may run beside the game; its writes are counted in the order they come.
  std::recursive_mutex mutex;
  int count = 0;
  int failAt = 0;
  WriteFault fault = WriteFault::None;
  std::function<void()> onCrash;
};

std::atomic<bool> syncsSkipped{false};

State& Faults() {
  static State state;
  return state;
}

}  // namespace

void WriteFaults::Plan(int n, WriteFault fault) {
  std::lock_guard lock(Faults().mutex);
  Faults().failAt = n;
  Faults().fault = fault;
}

WriteFault WriteFaults::Next(std::string_view what) {
  State& state = Faults();
  std::lock_guard lock(state.mutex);
  ++state.count;
  // With Plan(3, Short), writes 1 and 2 get None, the third gets Short and the fourth None again.
  if (state.failAt == 0 || state.count != state.failAt) return WriteFault::None;
  Log(LogSeverity::Info, "Write " + std::to_string(state.count) + " (" + std::string(what) +
                             ") is made to fail: " + EnumName(state.fault) + ".");
  return state.fault;
}

void WriteFaults::Crashed() {
  std::lock_guard lock(Faults().mutex);
  // The hook runs with the lock held; the mutex is recursive so that a hook calling Count() does
  // not block its own thread.
  if (Faults().onCrash) Faults().onCrash();
  // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered output is
  // pushed out first.
  std::fflush(nullptr);
  std::_Exit(0);
}

void WriteFaults::OnCrash(std::function<void()> hook) {
  std::lock_guard lock(Faults().mutex);
  Faults().onCrash = std::move(hook);
}

int WriteFaults::Count() {
  std::lock_guard lock(Faults().mutex);
  return Faults().count;
}

bool WriteFaults::Parse(std::string_view text, WriteFault& fault) {
  // Exactly as written, and never "none".
  for (const auto& [kind, name] : EnumNames<WriteFault>::List()) {
    if (kind != WriteFault::None && text == name) {
      fault = kind;
      return true;
    }
  }
  return false;
}

void WriteFaults::SkipSyncs(bool skip) { syncsSkipped = skip; }

bool WriteFaults::SyncsSkipped() { return syncsSkipped; }

}  // namespace tessarel
