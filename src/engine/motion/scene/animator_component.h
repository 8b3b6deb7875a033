// The animation state machine as a component: clips of curves on the properties of a node and its children.
//
// Templates name it `Animator`:
//
//   - Bull:
//       Animator:
//         parameters: {move: Trigger, angry: Bool, speed: {kind: Float, value: 1}}
//         clips:
//           - name: charge
//             length: 1
//             curves:
//               x: [[0, 0], [1, 400]]                   # [time, value] keys: straight lines between them
//               Horn.rotation: [[0, 0, 0, 90], [0.5, 20]]   # [time, value, in slope, out slope]
//           - {name: idle, loop: true, curves: {scale: [[0, 1], [0.5, 1.05], [1, 1]]}}
//         states: [{name: Idle, clip: idle}, {name: Charge, clip: charge, speed: 1.5}]
//         transitions:
//           - {from: Idle, to: Charge, when: move}
//           - {from: Charge, to: Idle, exitTime: 1}
//           - {to: Idle, when: [{parameter: angry, mode: IfNot}]}   # from any state
//         entry: Idle
//
// A curve's property is "name" on the animator's own node or "Child/Path.name" on a node below it; the names are those
// of NodeProperty (x, y, z, rotation, scale, scaleX, scaleY, alpha, red, green, blue, active). States, transitions and
// entry written at the top form the first layer; `layers: [{name, states, transitions, entry}]` adds more. Conditions
// are a parameter's name (true trigger or bool) or {parameter, mode: If|IfNot|Greater|Less|Equals|NotEqual,
// threshold}. Everything named must exist: the template is refused otherwise, where it was written.
//
// The machine runs in game time, in the component's update; it starts in each layer's entry state on its first
// update. Binding operations: SetTrigger(name), ResetTrigger(name), Play(state).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/motion/animator.h"
#include "engine/motion/scene/node_property.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"
#include "engine/templates/data.h"

namespace tessarel {

class AnimatorComponent final : public Component {
 public:
  static void Describe(Type<AnimatorComponent>& type);

  const motion::AnimatorDescription& description() const { return description_; }
  /// Replaces the machine: it starts again in its entry states on the next update.
  void SetDescription(motion::AnimatorDescription description);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Setters return false (and report) for an unknown name or the wrong kind.
  bool SetBool(std::string_view name, bool value);
  bool SetFloat(std::string_view name, float value);
  bool SetInteger(std::string_view name, int value);
  std::optional<bool> GetBool(std::string_view name) const;
  /// Plays the state at once, from its start.
  void Play(const std::string& state);
  bool Play(std::string_view state, float normalizedTime);

  /// A multiplier of every clip's time; 0 freezes.
  void SetSpeed(float speed);
  float speed() const { return speed_; }
  std::string_view CurrentState(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;

  /// Hooks for a state, kept while `owner` lives; returns an id for RemoveStateHooks (0: no such state).
  int AddStateHooks(std::string_view state, motion::Animator::StateHooks hooks, std::weak_ptr<const void> owner);
  void RemoveStateHooks(int id);

  /// Raised with the state's name each time its clip reaches its end (every pass of a looping one).
  Event<std::string_view> animationEnded;

  /// The machine itself, made from the description on first use.
  motion::Animator& machine();

 protected:
  void OnUpdate() override;

 private:
  friend struct AnimatorFields;
  struct Target {
    Ref<Node> node;
    NodeProperty property = NodeProperty::X;
  };
  void Sample(std::string_view property, float value);
  /// The value the current states' clips leave `property` at when they end; none when no playing clip that ends has it.
  std::optional<float> SettledValue(std::string_view property) const;
  const Target* Resolve(std::string_view property);

  motion::AnimatorDescription description_;
  std::unique_ptr<motion::Animator> machine_;
  std::map<std::string, Target, std::less<>> targets_;
  float speed_ = 1;
  bool checkQueued_ = false;
};

/// Splits "Child/Path.rotation" into the path ("" for the node itself) and the property; none when the property is
/// not one of NodeProperty's names.
std::optional<std::pair<std::string_view, NodeProperty>> ParseCurveTarget(std::string_view text);

}  // namespace tessarel
