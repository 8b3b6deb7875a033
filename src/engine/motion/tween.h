// Tweens: values moved over time through a getter and a setter, with an ease, delay, loops and one completion action.
//
//   runner.Play(motion::To(getScale, setScale, glm::vec3(1.1f), 0.3f))
//       ->SetEase(motion::Ease::OutSine).SetTarget(node->LifeToken()).OnComplete([this] { Opened(); });
//
// A tween reads its start value when it begins (after its delay), so a tween made again every frame starts from
// wherever the last one left the value. Give such tweens a key: a keyed tween replaces the running one with the same
// key. A tween tied to an owner or a target ends silently once either is gone: no setter call and no completion.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/motion/curve.h"
#include "engine/motion/ease.h"
#include "engine/motion/liveness.h"

namespace tessarel::motion {

class TweenRunner;

/// How a looping tween runs its next loop: again from the start, back the other way, or on from where it ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
/// Game time follows the time scale; real time does not.
enum class TimeMode { Scaled, Unscaled };
/// How a rotation by Euler angles travels: the shortest way to the end orientation, through the angles themselves
/// (so 360 is a full turn), or adding the turn about the world's or the object's own axes.
enum class RotateMode { Shortest = 0, Beyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

std::string_view LoopTypeName(LoopType type);
std::optional<LoopType> ParseLoopType(std::string_view name);
std::string_view RotateModeName(RotateMode mode);
std::optional<RotateMode> ParseRotateMode(std::string_view name);

/// Names the property a tween drives: (the animated object's identity, the property's name).
struct TweenKey {
  const void* target = nullptr;
  std::string property;
  bool Empty() const { return target == nullptr; }
  friend bool operator==(const TweenKey&, const TweenKey&) = default;
};

/// A motion on a timeline: a property tween, a sequence of them, or a delayed call.
///
/// Settings are made before it begins; setting the completion action again replaces the earlier one. It ends exactly
/// once: completed (the completion action runs once, after the final value is set) or killed (nothing more runs).
class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  /// Eases along a curve read over 0..1 instead.
  Tween& SetEase(Curve curve);
  Tween& SetDelay(float seconds);
  /// count 1 plays once, -1 loops forever; 0 counts as 1. Inside a sequence an endless tween plays one loop.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// The end given is an offset from the start value rather than a value.
  Tween& SetRelative(bool relative = true);
  Tween& SetTimeMode(TimeMode mode);
  /// Runs once when the tween completes. Replaces any action set before.
  Tween& OnComplete(std::function<void()> action);
  /// Whoever's code the callbacks run; the tween ends silently when it is gone.
  Tween& SetOwner(std::weak_ptr<const void> token);
  /// The animated object; the tween ends silently when it is gone.
  Tween& SetTarget(std::weak_ptr<const void> token);
  /// A keyed tween replaces a running tween with the same key when it is played (or, if it already plays, at once).
  Tween& SetKey(const void* target, std::string property);

  /// Ends it where it is; the completion action does not run.
  void Kill();
  /// Jumps to the end (of the current loop when endless), sets the final value and runs the completion action.
  void Complete();

  /// Moves it on by dt seconds. Its runner calls this; a tween inside a sequence ignores it (the sequence moves it).
  void Advance(float dt);

  bool IsActive() const { return !killed_ && !finished_; }
  bool IsComplete() const { return finished_ && !killed_; }
  bool IsStarted() const { return started_; }
  /// Length of one loop in seconds, without the delay.
  float Duration() const { return LoopDuration(); }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType Looping() const { return loopType_; }
  TimeMode Time() const { return timeMode_; }
  const TweenKey& Key() const { return key_; }
  /// Seconds played so far, delay included.
  double Elapsed() const { return elapsed_; }

 protected:
  Tween() = default;

  virtual float LoopDuration() const = 0;
  /// Reads the start values as the tween begins; false when that failed, which ends it silently.
  virtual bool Begin() = 0;
  /// Shows loop `loop` at `position` seconds into it (0..LoopDuration()).
  virtual void Render(std::int64_t loop, float position) = 0;
  /// Puts the start values back (a looping sequence replays its children).
  virtual void Rewind() {}
  /// Forgets that it has played, so that a sequence can play it again.
  virtual void ResetPass();
  virtual void OnKilled() {}

  /// Progress p in 0..1 after the ease or ease curve.
  float Eased(float p) const;
  bool Alive() const { return owner_.Alive() && target_.Alive(); }
  bool Relative() const { return relative_; }
  bool Killed() const { return killed_; }
  bool Nested() const { return nested_; }
  /// Ends it silently from inside (a failed getter or setter, a dead target).
  void EndSilently();

 private:
  friend class Sequence;
  friend class TweenRunner;

  void GoTo(double time, bool toEnd);
  void Finish();
  int EffectiveLoops() const { return nested_ && loops_ < 0 ? 1 : loops_; }

  Ease ease_ = kDefaultEase;
  std::optional<Curve> easeCurve_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  TimeMode timeMode_ = TimeMode::Scaled;
  std::function<void()> completion_;
  Liveness owner_;
  Liveness target_;
  TweenKey key_;

  double elapsed_ = 0;
  bool started_ = false;
  bool finished_ = false;
  bool killed_ = false;
  bool nested_ = false;
  TweenRunner* runner_ = nullptr;  // the runner playing it, which clears this when it lets the tween go
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;
template <class T>
concept PunchValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>;
template <class T>
concept JumpValue = std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>;

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

/// Moves the value from its current value to `end` over `duration` seconds. Integers are rounded to the nearest; a
/// quaternion turns the shortest way; a vec4 serves colours.
template <TweenValue T>
std::shared_ptr<Tween> To(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
                          float duration);
/// Moves the value by `change` from its current value (a relative To).
template <TweenValue T>
std::shared_ptr<Tween> By(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T change,
                          float duration);
/// Shakes the value about its start by `amount`, `vibrato` times over the duration, dying away to exactly the start.
/// Elasticity 0..1 scales how far it swings back past the start. The ease is not used.
template <PunchValue T>
std::shared_ptr<Tween> Punch(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T amount,
                             float duration, int vibrato = 10, float elasticity = 1);
/// A punch of an orientation by Euler angles in degrees.
std::shared_ptr<Tween> PunchRotation(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 eulerDegrees,
                                     float duration, int vibrato = 10, float elasticity = 1);
/// Turns an orientation to (or, relative, by) Euler angles in degrees.
std::shared_ptr<Tween> Rotate(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
/// Moves a position to `end` in `count` hops that rise `power` above the straight path (y up); the ease shapes the
/// travel along the path, the hops keep their own rhythm.
template <JumpValue T>
std::shared_ptr<Tween> Jump(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
                            float power, int count, float duration);

}  // namespace tessarel::motion
