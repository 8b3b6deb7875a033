/*
 * Keeps tweens in two lists and moves the active ones on with each Update. Schedule puts a tween
 * in `playing_`, or in `arriving_` while Update walks the first list, and Prune merges the two
 * once the walk is over. Killing only marks a tween, so a callback may do it in the middle of the
 * walk; the entry leaves its list at a later Prune. Delayed and repeating calls are tweens too,
 * with a timeline that fires a function instead of setting a value.
 */
#include "engine/motion/tween_runner.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel::motion {
namespace {

// A call after a wait, repeated every period when it has one. It has no completion of its own.
class DelayedCallTween final : public Tween {
 public:
  DelayedCallTween(std::function<void()> call, float period) : call_(std::move(call)), period_(period) {}

 protected:
  float LoopDuration() const override { return period_; }
  // In normal play GoTo holds Begin back until the delay is over, so the wait is simply the
  // tween's delay and this is the first call. With a first wait of 1 and a period of 2, calls fall
  // due at 1, 3 and 5 seconds: this one, then loops 1 and 2 in Render.
  bool Begin() override {
    Fire();
    return true;
  }
  void Render(std::int64_t loop, float) override {
    // One call per frame at most: a long frame does not make a repeating call run in a burst.
    if (loop > fired_) {
      // Takes over the loop reached instead of adding one: a step from loop 1 to loop 4 makes one
      // call here, and loop 5 makes the next.
      fired_ = loop;
      Fire();
    }
  }

 private:
  void Fire() { SafeCall("delayed call", call_); }

  std::function<void()> call_;
  float period_;
  std::int64_t fired_ = 0;
};

bool Playing(const std::shared_ptr<Tween>& tween) { return tween->IsActive(); }

}  // namespace

TweenRunner::~TweenRunner() {
  // Callers may hold a tween longer than the runner lives, and SetKey goes through `runner_` when
  // it is set.
  for (auto* list : {&playing_, &arriving_}) {
    for (auto& tween : *list) tween->runner_ = nullptr;
  }
}

void TweenRunner::Schedule(const std::shared_ptr<Tween>& tween) {
  if (!tween) return;
  if (tween->runner_ || tween->nested_ || !tween->IsActive()) {
    Log(LogSeverity::Error, "a tween that is playing, has ended or belongs to a sequence cannot be played");
    return;
  }
  if (!tween->Key().Empty()) ClaimKey(*tween);
  tween->runner_ = this;
  (updating_ ? arriving_ : playing_).push_back(tween);
}

// The key must not be empty, which both callers check: unkeyed tweens compare equal, so an empty
// key would kill all the others. Only marks tweens and leaves the lists alone, so it may run
// during Update.
void TweenRunner::ClaimKey(const Tween& claimer) {
  for (auto* list : {&playing_, &arriving_}) {
    for (auto& tween : *list) {
      if (tween.get() != &claimer && tween->IsActive() && tween->Key() == claimer.Key()) tween->Kill();
    }
  }
}

std::shared_ptr<Tween> TweenRunner::DelayedCall(float seconds, std::function<void()> call,
                                                std::weak_ptr<const void> owner, TimeMode mode) {
  // A period of 0 makes GoTo finish the tween in the same step in which Begin fires the call.
  auto tween = std::make_shared<DelayedCallTween>(std::move(call), 0.0f);
  tween->SetDelay(seconds).SetOwner(std::move(owner)).SetTimeMode(mode);
  return Play(std::shared_ptr<Tween>(tween));
}

std::shared_ptr<Tween> TweenRunner::RepeatingCall(float first, float every, std::function<void()> call,
                                                  std::weak_ptr<const void> owner, TimeMode mode) {
  // Written as a negation so that NaN is refused too. Callers get null back here, not a handle.
  if (!(every > 0)) {
    Log(LogSeverity::Error, "a repeating call needs a positive period");
    return nullptr;
  }
  auto tween = std::make_shared<DelayedCallTween>(std::move(call), every);
  tween->SetDelay(first).SetLoops(-1).SetOwner(std::move(owner)).SetTimeMode(mode);
  return Play(std::shared_ptr<Tween>(tween));
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
  updating_ = true;
  // By index: a callback may play new tweens, which wait in `arriving_` and leave `playing_` untouched.
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    Tween& tween = *playing_[i];
    tween.Advance(tween.Time() == TimeMode::Scaled ? scaledDelta : unscaledDelta);
  }
  updating_ = false;
  Prune();
}

void TweenRunner::Prune() {
  for (auto& tween : playing_) {
    if (!tween->IsActive()) tween->runner_ = nullptr;
  }
  std::erase_if(playing_, [](const std::shared_ptr<Tween>& tween) { return !tween->IsActive(); });
  for (auto& tween : arriving_) {
    if (tween->IsActive()) playing_.push_back(std::move(tween));
  }
  arriving_.clear();
}

std::size_t TweenRunner::Kill(const void* target) {
  std::size_t killed = 0;
  for (auto* list : {&playing_, &arriving_}) {
    for (auto& tween : *list) {
      // Unkeyed tweens have a null target, so a null argument must match nothing.
      if (tween->IsActive() && tween->Key().target == target && target != nullptr) {
        tween->Kill();
        ++killed;
      }
    }
  }
  return killed;
}

bool TweenRunner::Kill(const TweenKey& key) {
  bool killed = false;
  for (auto* list : {&playing_, &arriving_}) {
    for (auto& tween : *list) {
      if (!key.Empty() && tween->IsActive() && tween->Key() == key) {
        tween->Kill();
        killed = true;
      }
    }
  }
  return killed;
}

void TweenRunner::KillAll() {
  for (auto* list : {&playing_, &arriving_}) {
    for (auto& tween : *list) tween->Kill();
  }
  // Update is still indexing `playing_` when a callback calls this, and prunes by itself
  // afterwards.
  if (!updating_) Prune();
}

std::size_t TweenRunner::Count() const {
  // Killed tweens can stay listed until the next Prune, so the list sizes would count too many.
  const auto active = [](const auto& list) { return std::count_if(list.begin(), list.end(), Playing); };
  return static_cast<std::size_t>(active(playing_) + active(arriving_));
}

void TweenRunner::Reserve(std::size_t count) {
  playing_.reserve(count);
  arriving_.reserve(count);
}

}  // namespace tessarel::motion
