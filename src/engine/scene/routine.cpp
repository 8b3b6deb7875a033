/*
 * Drives coroutines frame by frame: a routine that awaits leaves in its promise what it waits for,
 * and a later pass resumes it once that wait is over. Update and EndOfFrame run the two kinds of
 * pass, each stepping a live entry at most once. Stopping sets a flag in the state shared with the
 * handles; a pass then drops the entry and destroys its coroutine.
 */
#include "engine/scene/routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace tessarel {

// Logging without rethrowing lets the coroutine go on to its final suspend point, so the error
// ends this routine and not the pass.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(LogSeverity::Exception, std::string("routine stopped: ") + e.what());
  } catch (...) {
    Log(LogSeverity::Exception, "routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {

bool WaitIsOver(Routine::promise_type& promise, bool endOfFrame) {
  const auto& clock = Clock();
  auto& wait = promise.wait;
  using Kind = RoutineWait::Kind;
  if (endOfFrame != (wait.kind == Kind::EndOfFrame)) return false;
  // A wait set in frame 10 with afterFrame 10 holds until frame 11, even for zero seconds.
  if (clock.frame <= wait.afterFrame) return false;
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
    case Kind::EndOfFrame:
      return true;
    case Kind::GameTime:
      return clock.time >= wait.until;
    case Kind::RealTime:
      return clock.unscaledTime >= wait.until;
    case Kind::Predicate:
      return wait.predicate();
    case Kind::Child:
      return false;
  }
  return true;
}

// Goes down the chain of awaited children first; when a child ends, its parent resumes in the same
// pass.
bool StepHandle(Routine::Handle handle, bool endOfFrame) {
  if (handle.done()) return true;
  auto& promise = handle.promise();
  if (promise.wait.kind == RoutineWait::Kind::Child) {
    auto child = Routine::Handle::from_address(promise.wait.child);
    if (!StepHandle(child, endOfFrame)) return false;
    promise.wait = {};
    handle.resume();
    return handle.done();
  }
  if (!WaitIsOver(promise, endOfFrame)) return false;
  // Cleared before resuming, because the coroutine may store its next wait while it runs; clearing
  // afterwards would lose it.
  promise.wait = {};
  handle.resume();
  return handle.done();
}

void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
  h.promise().wait = RoutineWait{kind, until, Clock().frame, {}, nullptr};
}

}  // namespace

bool Routine::Step(bool endOfFrame) {
  if (Done()) return true;
  try {
    return StepHandle(handle_, endOfFrame);
  } catch (const std::exception& e) {
    // A predicate threw: the routine cannot go on.
    Log(LogSeverity::Exception, std::string("routine stopped: ") + e.what());
    return true;
  }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::Kind::NextFrame); }

// Awaited in frame 10, this stores 9, so the frame test already passes in frame 10.
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  // The end of this very frame: the wait is over once the frame's end-of-frame pass runs.
  h.promise().wait = RoutineWait{RoutineWait::Kind::EndOfFrame, 0, Clock().frame - 1, {}, nullptr};
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::Kind::GameTime, Clock().time + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::Kind::RealTime, Clock().unscaledTime + seconds);
}

void Until::await_suspend(Routine::Handle h) noexcept {
  SetWait(h, RoutineWait::Kind::Predicate);
  // Set after SetWait, which replaces the whole wait, predicate included.
  h.promise().wait.predicate = std::move(condition);
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->stopped && !state_->finished; }

void RoutineHandle::Stop() {
  if (state_) state_->stopped = true;
}

// The condition shares the state, so it still works after this handle is gone; an empty handle
// counts as finished.
Until RoutineHandle::Finished() const {
  std::function<bool()> finished = [state = state_] { return !state || state->stopped || state->finished; };
  return Until(std::move(finished));
}

RoutineHandle Routines::Start(Routine routine, Options options) {
  auto state = std::make_shared<RoutineHandle::State>();
  if (routine.Done()) {
    state->finished = true;
    return RoutineHandle(state);
  }
  entries_.push_back({std::move(routine), std::move(options), state});
  return RoutineHandle(state);
}

// Searches both lists because a routine may call this during a pass, when the older entries sit in
// running_.
void Routines::StopOwnedBy(const void* ownerKey) {
  for (auto* list : {&entries_, &running_})
    for (auto& entry : *list)
      if (entry.options.ownerKey == ownerKey) entry.state->stopped = true;
}

void Routines::StopAll() {
  for (auto* list : {&entries_, &running_})
    for (auto& entry : *list) entry.state->stopped = true;
}

void Routines::Update() { Pass(false); }

void Routines::EndOfFrame() { Pass(true); }

void Routines::Pass(bool endOfFrame) {
  // Routines started while this pass runs land in entries_ and wait for the next pass.
  running_.swap(entries_);
  for (auto& entry : running_) {
    const bool ownerGone = entry.options.hasOwner && entry.options.owner.expired();
    if (entry.state->stopped || ownerGone) continue;
    if (entry.routine.Step(endOfFrame)) entry.state->finished = true;
  }
  // The owner is checked again, since a step in this pass may have ended its life.
  std::erase_if(running_, [](const Entry& entry) {
    const bool ownerGone = entry.options.hasOwner && entry.options.owner.expired();
    return entry.state->stopped || entry.state->finished || ownerGone;
  });
  // Survivors stay ahead of newcomers, and the last swap leaves running_ empty for the next pass.
  for (auto& started : entries_) running_.push_back(std::move(started));
  entries_.clear();
  entries_.swap(running_);
}

}  // namespace tessarel
