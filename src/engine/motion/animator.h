// An animation state machine: states that play clips of keyed curves, and transitions between them on parameters.
//
//   motion::AnimatorDescription bull;                       // usually read from a template
//   bull.parameters = {{"move", motion::ParameterKind::Trigger}};
//   bull.layers = {{"Base", {{"Idle", "idle"}, {"Charge", "charge"}}, {{"Idle", "Charge", {{"move"}}}}}};
//   motion::Animator animator(std::move(bull));
//   animator.SetSampler([&](std::string_view property, float value) { Apply(property, value); });
//   animator.SetTrigger("move");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/curve.h"
#include "engine/motion/liveness.h"

namespace tessarel::motion {

/// One animated property of a clip: a curve over the clip's time in seconds.
struct ClipCurve {
  std::string property;
  Curve curve;
};

/// A clip: curves played together. A length of 0 means the latest key of its curves.
struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<ClipCurve> curves;
};

enum class ParameterKind { Trigger, Bool, Float, Int };

/// A parameter and its value at the start (non-zero sets a trigger or a bool).
struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  float initial = 0;
};

/// If and IfNot test triggers and bools; the comparisons test floats and ints against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

/// A transition from a state (or, with an empty `from`, from any state) to another. It fires once all its conditions
/// hold and, with an exit time, once the state's normalised time has reached it (every loop, for a looping clip and an
/// exit time below 1). Triggers it tests are used up when it fires.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  /// For transitions from any state: whether it may restart the state it leads to.
  bool toSelf = false;
};

/// A state plays one clip (none: a still state one second long) at its own speed.
struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1;
};

/// An independent state machine; all layers share the parameters. Entry empty means the first state.
struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string entry;
};

/// Everything an animator is made of, in plain data, as templates describe it.
struct AnimatorDescription {
  std::vector<AnimationClip> clips;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

std::string_view ParameterKindName(ParameterKind kind);
std::optional<ParameterKind> ParseParameterKind(std::string_view name);
std::string_view ConditionModeName(ConditionMode mode);
std::optional<ConditionMode> ParseConditionMode(std::string_view name);

/// What is wrong with a description, one message each (unknown clips, states and parameters, duplicate names,
/// transitions that could never or would always fire). Empty when it is sound.
std::vector<std::string> CheckAnimator(const AnimatorDescription& description);

/// Runs an animator description. Parts of the description that CheckAnimator faults are reported once and left out.
///
/// Each layer enters its entry state on the first Update. An Update advances every layer's state by dt x speed x the
/// state's speed, samples its clip through the sampler, calls the state's update hooks, reports an animation end
/// (each pass of a looping clip, the end of any other), then takes at most one transition. Speed 0 freezes the clips;
/// transitions on conditions still fire. Hooks and callbacks tied to an owner stop once it is gone.
class Animator {
 public:
  using Sampler = std::function<void(std::string_view property, float value)>;
  using StateCallback = std::function<void(float normalizedTime)>;

  /// Called when a state is entered, on each update while it plays, and when it is left, with its normalised time:
  /// 0 at its start, 1 after one full pass of its clip.
  struct StateHooks {
    StateCallback onEnter;
    StateCallback onUpdate;
    StateCallback onExit;
  };

  explicit Animator(AnimatorDescription description);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  void SetSampler(Sampler sampler);

  /// Parameter setters return false (and report) for an unknown name or the wrong kind.
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool SetBool(std::string_view name, bool value);
  bool SetFloat(std::string_view name, float value);
  bool SetInteger(std::string_view name, int value);
  /// Triggers read as bools. None for an unknown name or the wrong kind.
  std::optional<bool> GetBool(std::string_view name) const;
  std::optional<float> GetFloat(std::string_view name) const;
  std::optional<int> GetInteger(std::string_view name) const;

  /// Plays the state at once from `normalizedTime`, in the first layer that has it; false when none has.
  bool Play(std::string_view state, float normalizedTime = 0);

  void Update(float dt);
  /// A multiplier of every clip's time; 0 freezes. A NaN or infinite speed is ignored.
  void SetSpeed(float speed);
  float Speed() const { return speed_; }

  int LayerCount() const;
  bool HasState(std::string_view state) const;
  /// The layer's current state ("" before the first Update) and its normalised time.
  std::string_view CurrentState(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;

  /// Hooks for a state (of the first layer that has it). Returns an id for RemoveStateHooks, or 0 for no such state.
  int AddStateHooks(std::string_view state, StateHooks hooks, std::weak_ptr<const void> owner);
  void RemoveStateHooks(int id);
  /// Called with the state's name when its clip reaches its end. Returns an id for RemoveAnimationEnd.
  int OnAnimationEnd(std::function<void(std::string_view state)> callback, std::weak_ptr<const void> owner);
  void RemoveAnimationEnd(int id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float speed_ = 1;
};

}  // namespace tessarel::motion
