#include "engine/motion/tween.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/motion/name_match.h"
#include "engine/motion/tween_runner.h"
#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel::motion {
namespace {

constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};
constexpr std::array<std::string_view, 4> kRotateModeNames = {"Shortest", "Beyond360", "WorldAxisAdd", "LocalAxisAdd"};

template <class E, std::size_t N>
std::optional<E> ParseName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameNameIgnoringCase(names[i], name)) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view LoopTypeName(LoopType type) { return kLoopTypeNames.at(static_cast<std::size_t>(type)); }
std::optional<LoopType> ParseLoopType(std::string_view name) { return ParseName<LoopType>(kLoopTypeNames, name); }
std::string_view RotateModeName(RotateMode mode) { return kRotateModeNames.at(static_cast<std::size_t>(mode)); }
std::optional<RotateMode> ParseRotateMode(std::string_view name) {
  return ParseName<RotateMode>(kRotateModeNames, name);
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  easeCurve_.reset();
  return *this;
}

Tween& Tween::SetEase(Curve curve) {
  easeCurve_ = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // A NaN or negative delay would hold the tween forever or skip its start; no delay is the sound reading.
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode) {
  timeMode_ = mode;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  completion_ = std::move(action);
  return *this;
}

Tween& Tween::SetOwner(std::weak_ptr<const void> token) {
  owner_ = Liveness(std::move(token));
  return *this;
}

Tween& Tween::SetTarget(std::weak_ptr<const void> token) {
  target_ = Liveness(std::move(token));
  return *this;
}

Tween& Tween::SetKey(const void* target, std::string property) {
  key_ = TweenKey{target, std::move(property)};
  if (runner_ && !key_.Empty()) runner_->ClaimKey(*this);
  return *this;
}

void Tween::Kill() {
  if (killed_ || finished_) return;
  killed_ = true;
  completion_ = nullptr;  // drops what the action captured as soon as it can no longer run
  OnKilled();
}

void Tween::EndSilently() { Kill(); }

void Tween::Complete() {
  if (!IsActive()) return;
  if (nested_) {
    Log(LogSeverity::Error, "a tween inside a sequence completes with its sequence, not on its own");
    return;
  }
  if (!Alive()) {
    Kill();
    return;
  }
  GoTo(elapsed_, true);
}

void Tween::Advance(float dt) {
  if (!IsActive() || nested_) return;
  if (!Alive()) {
    Kill();
    return;
  }
  GoTo(elapsed_ + (dt > 0 ? dt : 0), false);
}

void Tween::ResetPass() {
  elapsed_ = 0;
  started_ = false;
  finished_ = false;
}

float Tween::Eased(float p) const {
  if (!easeCurve_) return EaseValue(ease_, p);
  if (std::isnan(p)) p = 1;
  return easeCurve_->Evaluate(std::clamp(p, 0.0f, 1.0f));
}

void Tween::GoTo(double time, bool toEnd) {
  elapsed_ = std::max(time, 0.0);
  if (!toEnd && elapsed_ < delay_) return;
  if (!started_) {
    started_ = true;
    if (!Begin()) Kill();
  }
  if (killed_) return;

  const float duration = LoopDuration();
  const int loops = EffectiveLoops();
  // "Not below the end" rather than "at the end": a zero or NaN duration completes at once instead of never.
  if (!(duration > 0)) {
    Render(loops > 0 ? loops - 1 : 0, 0);
    Finish();
    return;
  }
  const double played = std::max(elapsed_ - delay_, 0.0);
  if (loops > 0 && played >= static_cast<double>(duration) * loops) {
    Render(loops - 1, duration);
    Finish();
    return;
  }
  const auto loop = static_cast<std::int64_t>(std::floor(played / duration));
  if (toEnd) {
    Render(loop, duration);
    Finish();
    return;
  }
  Render(loop, static_cast<float>(played - static_cast<double>(loop) * duration));
}

void Tween::Finish() {
  if (killed_ || finished_) return;
  finished_ = true;
  if (!completion_ || !Alive()) return;
  // Taken out while it runs, so that the action may set another; nested tweens complete on every pass of a looping
  // sequence and get theirs back, a top-level one lets it go.
  auto action = std::move(completion_);
  completion_ = nullptr;
  SafeCall("tween completion", action);
  if (nested_ && !completion_) completion_ = std::move(action);
}

}  // namespace tessarel::motion
