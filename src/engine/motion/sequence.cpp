/*
 * Plays child tweens along one timeline. The building calls check a tween with Accepts and give it
 * a fixed start and span in Place. Render then carries the timeline through each pass up to the
 * wanted one, and Sweep moves the children from the last position to the new one, in entry order
 * forwards and in reverse order backwards. `pass_` and `position_` keep the place between renders,
 * so every step depends on the one before it.
 */
#include "engine/motion/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel::motion {
namespace {

// More passes than this in one step (a tiny looping timeline after a long pause) are skipped with their callbacks,
// rather than stalling the frame.
constexpr std::int64_t kMaxPassesPerStep = 64;

// A call at one point of a timeline.
class CallbackTween final : public Tween {
 public:
  explicit CallbackTween(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  float LoopDuration() const override { return 0; }
  // The call is made as the tween begins; with a length of 0 there is nothing to render.
  bool Begin() override {
    if (call_) SafeCall("sequence callback", call_);
    return true;
  }
  void Render(std::int64_t, float) override {}

 private:
  std::function<void()> call_;
};

// Example: delay 0.5, duration 1 and 3 loops span 3.5 seconds. A loop count below 1 counts as one
// pass and a duration that is not finite as 0, so the timeline's length stays finite.
double SpanOf(const Tween& tween) {
  const double duration = std::isfinite(tween.Duration()) ? std::max(tween.Duration(), 0.0f) : 0.0;
  return tween.Delay() + duration * std::max(tween.Loops(), 1);
}

}  // namespace

std::shared_ptr<Sequence> Sequence::Make() { return std::shared_ptr<Sequence>(new Sequence()); }

bool Sequence::Accepts(const std::shared_ptr<Tween>& tween) const {
  if (!tween) return false;
  if (IsStarted() || !IsActive()) {
    Log(LogSeverity::Error, "a sequence cannot change once it has begun");
    return false;
  }
  if (tween->nested_ || tween->runner_ || tween.get() == this) {
    Log(LogSeverity::Error, "a tween can belong to one sequence only, and not be played on its own as well");
    return false;
  }
  return true;
}

// The span is measured once, here. `duration_` is the latest end so far: after A (1 s) and a
// joined B (2 s), the next Append starts at 2.
void Sequence::Place(double start, std::shared_ptr<Tween> tween) {
  tween->nested_ = true;
  const double span = SpanOf(*tween);
  duration_ = std::max(duration_, start + span);
  lastStart_ = start;
  entries_.push_back(Entry{std::move(tween), start, span});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  if (Accepts(tween)) Place(duration_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  if (Accepts(tween)) Place(lastStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
  // Negative times and NaN both become 0.
  if (Accepts(tween)) Place(time > 0 ? time : 0, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (IsStarted()) {
    Log(LogSeverity::Error, "a sequence cannot change once it has begun");
  } else if (seconds > 0) {
    // `lastStart_` is left alone, so a Join after an interval still starts with the tween placed
    // before it.
    duration_ += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  return Append(std::make_shared<CallbackTween>(std::move(call)));
}

Sequence& Sequence::JoinCallback(std::function<void()> call) {
  return Join(std::make_shared<CallbackTween>(std::move(call)));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> call) {
  return Insert(time, std::make_shared<CallbackTween>(std::move(call)));
}

double Sequence::Timeline(std::int64_t loop, double position) const {
  // In a Yoyo, odd passes run from the end: with a duration of 2, position 0.5 of pass 1 is 1.5 on
  // the timeline.
  const bool backwards = Looping() == LoopType::Yoyo && loop % 2 == 1;
  return backwards ? duration_ - position : position;
}

void Sequence::Render(std::int64_t loop, float position) {
  std::int64_t passes = 0;
  while (pass_ < loop && !Killed()) {
    // Each pass is played to its end before the next begins, so that a long frame does not miss
    // its callbacks. `pass_` is -1 before the first pass, which has nothing to finish.
    if (pass_ >= 0) Sweep(Timeline(pass_, duration_));
    // From the start to loop 100, passes 0 to 63 are played, 64 to 99 are skipped, and pass 100 is
    // begun.
    const bool skip = ++passes > kMaxPassesPerStep && pass_ + 1 < loop;
    BeginPass(skip ? loop : pass_ + 1);
  }
  if (!Killed()) Sweep(Timeline(loop, position));
}

void Sequence::BeginPass(std::int64_t pass) {
  const bool backwards = Looping() == LoopType::Yoyo && pass % 2 == 1;
  pass_ = pass;
  if (backwards) return;  // the children stay where the forward pass left them and are played in reverse
  // A later Yoyo forward pass needs no rewind, as the backward pass has already brought the
  // children to their start.
  if (pass > 0 && Looping() != LoopType::Yoyo) Rewind();
  for (Entry& entry : entries_) {
    if (!entry.tween->Killed()) entry.tween->ResetPass();
  }
  position_ = 0;
}

void Sequence::Sweep(double to) {
  const double from = position_;
  position_ = to;
  // Equality counts as forwards, so the first sweep from 0 to 0 still starts the children placed
  // at 0.
  if (to >= from) {
    SweepForward(from, to);
  } else {
    SweepBackward(from, to);
  }
}

void Sequence::SweepForward(double from, double to) {
  for (Entry& entry : entries_) {
    // A child's callback may kill this sequence, so this is asked before each child.
    if (Killed()) return;
    Tween& child = *entry.tween;
    const double local = to - entry.start;
    if (local < 0 || child.Killed()) continue;
    // `finished_` is needed beside the time check: a callback at 0 has a span of 0 and would
    // otherwise count as played out before it ever ran.
    if (child.finished_ && from - entry.start >= entry.span) continue;  // already played out; leave the value to others
    if (!child.Alive()) {
      child.Kill();
      continue;
    }
    // A step past the end lands exactly on it: start 1, span 0.5 and a sweep to 2 give 0.5.
    child.GoTo(std::min(local, entry.span), false);
  }
}

void Sequence::SweepBackward(double from, double to) {
  // Latest first, so that at every time the child that starts earliest has the last word, as it had going forwards.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (Killed()) return;
    Tween& child = *it->tween;
    const double local = to - it->start;
    if (!child.started_ || child.Killed()) continue;
    // The whole move lies after this child's end, so its value does not change.
    if (from - it->start >= it->span && local >= it->span) continue;
    if (!child.Alive()) {
      child.Kill();
      continue;
    }
    if (local <= 0) {
      child.Rewind();
    } else {
      child.GoTo(std::min(local, it->span), false);
    }
  }
}

void Sequence::Rewind() {
  // In reverse, so the earliest start value wins: if A moved 0 to 1 and B 1 to 3, undoing B and
  // then A ends at 0.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->tween->Killed() && it->tween->Alive()) it->tween->Rewind();
  }
}

void Sequence::ResetPass() {
  Tween::ResetPass();
  // Makes the next Render begin again with pass 0.
  pass_ = -1;
  position_ = 0;
  for (Entry& entry : entries_) {
    if (!entry.tween->Killed()) entry.tween->ResetPass();
  }
}

void Sequence::OnKilled() {
  for (Entry& entry : entries_) entry.tween->Kill();
}

}  // namespace tessarel::motion
