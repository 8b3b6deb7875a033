// The property tweens behind To, By, Punch, Jump and Rotate.
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/motion/tween.h"
#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel::motion {
namespace {

// Arithmetic on tweened values. Orientations compose by multiplication and scale by their angle.
template <class T>
struct ValueMath {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& d) { return a + d; }
  static T Sub(const T& b, const T& a) { return b - a; }
  static T Scale(const T& d, double k) { return d * static_cast<float>(k); }
};

template <>
struct ValueMath<int> {
  static int Lerp(int a, int b, float t) {
    // Worked out in double, which holds every int exactly; float would lose single units above
    // 16,777,216. Halves round away from zero, so 0 to 5 at t = 0.5 gives 3.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
  }
  static int Add(int a, int d) { return a + d; }
  static int Sub(int b, int a) { return b - a; }
  static int Scale(int d, double k) { return static_cast<int>(std::lround(d * k)); }
};

template <>
struct ValueMath<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
  // The change multiplies from the left, so it turns about the axes of the frame the orientation
  // is given in. Sub has to keep the same order: Add(a, Sub(b, a)) is b * inverse(a) * a, which is
  // b again.
  static glm::quat Add(const glm::quat& a, const glm::quat& d) { return glm::normalize(d * a); }
  static glm::quat Sub(const glm::quat& b, const glm::quat& a) { return b * glm::inverse(a); }
  // Multiplies the angle and keeps the axis, so k may exceed 1 or be negative (a turn the other
  // way). A change of 270 degrees about z counts as -90, and k = 0.5 makes it -45.
  static glm::quat Scale(const glm::quat& change, double k) {
    // q and -q are the same rotation; the one with w >= 0 is the short way round.
    const glm::quat d = change.w < 0 ? -change : change;
    const float angle = glm::angle(d);
    // A turn this small has no dependable axis, so it becomes no turn at all. The negated test
    // sends a NaN angle the same way.
    if (!(std::abs(angle) > 1e-7f)) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(k), glm::axis(d));
  }
};

// Angles are applied about z, then x, then y, as the scene's nodes read them.
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The swing of a punch at progress p: `vibrato` waves that die away linearly, the backward half scaled by elasticity.
float PunchWave(float p, int vibrato, float elasticity) {
  const float wave = std::sin(p * static_cast<float>(vibrato) * 2 * std::numbers::pi_v<float>) * (1 - p);
  return wave < 0 ? wave * elasticity : wave;
}

// Height of the hops of a jump at progress p: each hop is a parabola that peaks at 1.
float HopHeight(float p, int count) {
  const float s = p * static_cast<float>(count);
  const float phase = s - std::floor(s);
  return p >= 1 ? 0 : 4 * phase * (1 - phase);
}

enum class Shape { Lerp, Punch, Jump };

// What `count` and `amount` mean depends on `shape`; Lerp reads neither.
struct ShapeParams {
  Shape shape = Shape::Lerp;
  int count = 1;     // punch vibrato or jump hops
  float amount = 1;  // punch elasticity or jump power
};

// Reads the value once, in Begin, and from then on computes each frame from that start, the loop
// and the progress. Nothing builds on the previous frame, so rounding does not pile up and long
// frames do no harm, but whatever else writes the property meanwhile is overwritten.
template <TweenValue T>
class PropertyTween final : public Tween {
 public:
  PropertyTween(Getter<T> get, Setter<T> set, T end, float duration, ShapeParams params)
      : get_(std::move(get)), set_(std::move(set)), endGiven_(end), duration_(duration), params_(params) {}

 protected:
  float LoopDuration() const override { return duration_; }

  bool Begin() override {
    // Missing functions are reported when the tween begins, after its delay, and not when it is
    // made. Returning false makes GoTo kill it before anything is set.
    if (!get_ || !set_) {
      Log(LogSeverity::Error, "a tween has no getter or setter");
      return false;
    }
    if (!SafeCall("tween getter", [&] { start_ = get_(); })) return false;
    using M = ValueMath<T>;
    // For a relative tween or a punch `endGiven_` is an offset: a start of 3 and an offset of 2
    // give an end of 5 and a change of 2. SetRelative therefore has no effect on the motion after
    // this point.
    end_ = (Relative() || params_.shape == Shape::Punch) ? M::Add(start_, endGiven_) : endGiven_;
    change_ = M::Sub(end_, start_);
    return true;
  }

  void Render(std::int64_t loop, float position) override {
    // For a duration that is not positive GoTo passes position 0 and finishes at once; p = 1 makes
    // that single call show the end value.
    float p = duration_ > 0 ? std::clamp(position / duration_, 0.0f, 1.0f) : 1.0f;
    // Loops count from 0, so the odd ones run backwards. Turning p round before the ease makes the
    // way back retrace the way out: in a 2 second loop, 0.5 seconds into loop 1 shows what loop 0
    // showed at 1.5 seconds.
    if (Looping() == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(Value(loop, p));
  }

  void Rewind() override {
    // Before Begin `start_` holds only a default, and setting that would move an object the
    // timeline has not reached yet.
    if (IsStarted()) Apply(start_);
  }

 private:
  T Value(std::int64_t loop, float p) const {
    using M = ValueMath<T>;
    const bool incremental = Looping() == LoopType::Incremental && loop > 0;
    // An incremental tween from 0 to 10 runs from 20 to 30 in loop 2. The offset is multiplied out
    // from the loop number, so skipped loops are counted in.
    const T from = incremental ? M::Add(start_, M::Scale(change_, static_cast<double>(loop))) : start_;
    switch (params_.shape) {
      case Shape::Lerp:
        // The end is `from` plus the change, not `end_`, which is right for the first loop only
        // when the tween is incremental.
        return M::Lerp(from, M::Add(from, change_), Eased(p));
      case Shape::Punch:
        // Takes the plain p, not the eased one. A negative wave swings to the other side of the
        // start.
        return M::Add(from, M::Scale(endGiven_, PunchWave(p, params_.count, params_.amount)));
      case Shape::Jump:
        return JumpValueAt(from, p);
    }
    return from;
  }

  T JumpValueAt(const T& from, float p) const {
    // Value is compiled for every tween type, and float and int have no `y`; the branch has to
    // vanish for them at compile time.
    if constexpr (JumpValue<T>) {
      T value = ValueMath<T>::Lerp(from, ValueMath<T>::Add(from, change_), Eased(p));
      // The height follows the plain p while the path follows the eased one. Without easing, a
      // jump along x from 0 to 4 with power 2 and 2 hops is at x = 1 and y = 2 when p = 0.25.
      value.y += params_.amount * HopHeight(p, params_.count);
      return value;
    } else {
      return from;
    }
  }

  void Apply(const T& value) {
    // A failed setter kills the tween in the middle of Render. If GoTo calls Finish next, that
    // returns early, so the completion action does not run.
    if (!SafeCall("tween setter", [&] { set_(value); })) EndSilently();
  }

  Getter<T> get_;
  Setter<T> set_;
  T endGiven_;
  float duration_;
  ShapeParams params_;
  // These three are valid only once Begin has succeeded.
  T start_{};
  T end_{};
  T change_{};
};

// Turns by Euler angles in one of the four rotation modes.
class RotateTween final : public Tween {
 public:
  RotateTween(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 degrees, float duration, RotateMode mode)
      : get_(std::move(get)), set_(std::move(set)), degrees_(degrees), duration_(duration), mode_(mode) {}

 protected:
  float LoopDuration() const override { return duration_; }

  bool Begin() override {
    if (!get_ || !set_) {
      Log(LogSeverity::Error, "a rotation tween has no getter or setter");
      return false;
    }
    if (!SafeCall("tween getter", [&] { start_ = get_(); })) return false;
    startEuler_ = glm::degrees(glm::eulerAngles(start_));
    return true;
  }

  void Render(std::int64_t loop, float position) override {
    float p = duration_ > 0 ? std::clamp(position / duration_, 0.0f, 1.0f) : 1.0f;
    if (Looping() == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    // An incremental tween carries on counting: halfway through loop 2, without easing, `turns` is
    // 2.5. The other loop types stay with the eased progress of a single loop.
    const float turns = Eased(p) + (Looping() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    const glm::quat value = Value(turns);
    if (!SafeCall("tween setter", [&] { set_(value); })) EndSilently();
  }

  void Rewind() override {
    if (IsStarted()) SafeCall("tween setter", [&] { set_(start_); });
  }

 private:
  // `turns` counts how many times the whole rotation has been made: 0 at the start, 1 at the end of the first loop.
  glm::quat Value(float turns) const {
    switch (mode_) {
      case RotateMode::Shortest: {
        const glm::quat end = Relative() ? FromEulerDegrees(degrees_) * start_ : FromEulerDegrees(degrees_);
        // Scale picks the short way round. From 10 to 350 degrees about y the change of 340
        // becomes -20, so half a turn count gives 0 degrees and a whole one gives -10, the same
        // orientation as 350.
        const glm::quat change = ValueMath<glm::quat>::Sub(end, start_);
        return ValueMath<glm::quat>::Add(start_, ValueMath<glm::quat>::Scale(change, turns));
      }
      case RotateMode::Beyond360: {
        const glm::vec3 change = Relative() ? degrees_ : degrees_ - startEuler_;
        return FromEulerDegrees(startEuler_ + change * turns);
      }
      case RotateMode::WorldAxisAdd:
        // Multiplying from the left turns about the fixed axes, from the right (below) about the
        // object's own. For an object turned 90 degrees about y, an x angle here turns about the
        // fixed x axis, and below about the object's x, which then points along -z. Neither mode
        // reads Relative(): the angles are always added.
        return glm::normalize(FromEulerDegrees(degrees_ * turns) * start_);
      case RotateMode::LocalAxisAdd:
        return glm::normalize(start_ * FromEulerDegrees(degrees_ * turns));
    }
    return start_;
  }

  Getter<glm::quat> get_;
  Setter<glm::quat> set_;
  glm::vec3 degrees_;
  float duration_;
  RotateMode mode_;
  glm::quat start_{1, 0, 0, 0};
  glm::vec3 startEuler_{0};
};

}  // namespace

// T is deduced from `end` alone, because the getter and setter types are wrapped in
// type_identity_t; that lets callers pass plain lambdas.
template <TweenValue T>
std::shared_ptr<Tween> To(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
                          float duration) {
  return std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, duration, ShapeParams{});
}

template <TweenValue T>
std::shared_ptr<Tween> By(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T change,
                          float duration) {
  auto tween = To<T>(std::move(get), std::move(set), change, duration);
  // Begin reads this flag, so it has to be set before the tween plays.
  tween->SetRelative(true);
  return tween;
}

template <PunchValue T>
std::shared_ptr<Tween> Punch(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T amount,
                             float duration, int vibrato, float elasticity) {
  // A vibrato of 0 would leave the sine at 0 and nothing would move. Elasticity 0 cuts off the
  // backward half of each wave.
  const ShapeParams params{Shape::Punch, std::max(vibrato, 1), std::clamp(elasticity, 0.0f, 1.0f)};
  return std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), amount, duration, params);
}

std::shared_ptr<Tween> PunchRotation(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 eulerDegrees,
                                     float duration, int vibrato, float elasticity) {
  const ShapeParams params{Shape::Punch, std::max(vibrato, 1), std::clamp(elasticity, 0.0f, 1.0f)};
  // The angles become one quaternion here, so the punch swings about a single axis, and an amount
  // beyond 180 degrees is taken the short way: 270 about z swings like -90.
  return std::make_shared<PropertyTween<glm::quat>>(std::move(get), std::move(set), FromEulerDegrees(eulerDegrees),
                                                    duration, params);
}

std::shared_ptr<Tween> Rotate(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 eulerDegrees, float duration,
                              RotateMode mode) {
  // The angles are passed on unconverted, since a quaternion cannot tell 720 degrees from none.
  return std::make_shared<RotateTween>(std::move(get), std::move(set), eulerDegrees, duration, mode);
}

template <JumpValue T>
std::shared_ptr<Tween> Jump(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
                            float power, int count, float duration) {
  // With 0 hops the height would stay 0 and the jump would be a plain slide. Power is not limited;
  // a negative one dips below the path.
  const ShapeParams params{Shape::Jump, std::max(count, 1), power};
  return std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, duration, params);
}

// T stands for a type, which cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TESSAREL_TWEEN_VALUE(T)                                                                                      \
  template std::shared_ptr<Tween> To<T>(std::type_identity_t<Getter<T>>, std::type_identity_t<Setter<T>>, T, float); \
  template std::shared_ptr<Tween> By<T>(std::type_identity_t<Getter<T>>, std::type_identity_t<Setter<T>>, T, float);
// NOLINTEND(bugprone-macro-parentheses)
TESSAREL_TWEEN_VALUE(float)
TESSAREL_TWEEN_VALUE(int)
TESSAREL_TWEEN_VALUE(glm::vec2)
TESSAREL_TWEEN_VALUE(glm::vec3)
TESSAREL_TWEEN_VALUE(glm::vec4)
TESSAREL_TWEEN_VALUE(glm::quat)
#undef TESSAREL_TWEEN_VALUE

template std::shared_ptr<Tween> Punch<float>(std::type_identity_t<Getter<float>>, std::type_identity_t<Setter<float>>,
                                             float, float, int, float);
// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A type added to one of the value concepts needs its line here as well.
template std::shared_ptr<Tween> Punch<glm::vec2>(std::type_identity_t<Getter<glm::vec2>>,
                                                 std::type_identity_t<Setter<glm::vec2>>, glm::vec2, float, int, float);
template std::shared_ptr<Tween> Punch<glm::vec3>(std::type_identity_t<Getter<glm::vec3>>,
                                                 std::type_identity_t<Setter<glm::vec3>>, glm::vec3, float, int, float);
template std::shared_ptr<Tween> Jump<glm::vec2>(std::type_identity_t<Getter<glm::vec2>>,
                                                std::type_identity_t<Setter<glm::vec2>>, glm::vec2, float, int, float);
template std::shared_ptr<Tween> Jump<glm::vec3>(std::type_identity_t<Getter<glm::vec3>>,
                                                std::type_identity_t<Setter<glm::vec3>>, glm::vec3, float, int, float);

}  // namespace tessarel::motion
