// Sequences: tweens, pauses and callbacks laid out on one timeline and played as one tween.
//
//   auto wobble = motion::Sequence::Make();
//   wobble->Append(motion::PunchRotation(get, set, {0, 0, 10}, 1, 8, 1)).AppendInterval(2);
//   wobble->SetLoops(-1);
//   runner.Play(wobble);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween.h"

namespace tessarel::motion {

/// A timeline of tweens. Each child reads its start value when the timeline reaches it, so appended moves chain from
/// where the previous one ended. Callbacks run when the timeline passes their time going forwards.
///
/// It is built before it is played: additions after it began are refused. A child belongs to one sequence and is never
/// played on its own. On each new loop the children start again from the values they first read (Yoyo plays the
/// timeline backwards instead; Incremental counts as Restart). The sequence's ease is not used. When a child's target
/// is gone the child is skipped silently and the rest plays on.
class Sequence final : public Tween {
 public:
  static std::shared_ptr<Sequence> Make();

  /// Starts `tween` where the timeline now ends.
  Sequence& Append(std::shared_ptr<Tween> tween);
  /// Starts `tween` together with the child added last.
  Sequence& Join(std::shared_ptr<Tween> tween);
  /// Starts `tween` at `time` seconds into the timeline.
  Sequence& Insert(float time, std::shared_ptr<Tween> tween);
  /// Adds a pause at the end.
  Sequence& AppendInterval(float seconds);
  /// Calls `call` where the timeline now ends.
  Sequence& AppendCallback(std::function<void()> call);
  /// Calls `call` together with the child added last.
  Sequence& JoinCallback(std::function<void()> call);
  /// Calls `call` at `time` seconds into the timeline.
  Sequence& InsertCallback(float time, std::function<void()> call);

  std::size_t ChildCount() const { return entries_.size(); }

 protected:
  float LoopDuration() const override { return static_cast<float>(duration_); }
  bool Begin() override { return true; }
  void Render(std::int64_t loop, float position) override;
  void Rewind() override;
  void ResetPass() override;
  void OnKilled() override;

 private:
  struct Entry {
    std::shared_ptr<Tween> tween;
    double start = 0;
    double span = 0;
  };

  Sequence() = default;
  bool Accepts(const std::shared_ptr<Tween>& tween) const;
  void Place(double start, std::shared_ptr<Tween> tween);
  double Timeline(std::int64_t loop, double position) const;
  void BeginPass(std::int64_t pass);
  void Sweep(double to);
  void SweepForward(double from, double to);
  void SweepBackward(double from, double to);

  std::vector<Entry> entries_;
  double duration_ = 0;
  double lastStart_ = 0;
  std::int64_t pass_ = -1;
  double position_ = 0;
};

}  // namespace tessarel::motion
