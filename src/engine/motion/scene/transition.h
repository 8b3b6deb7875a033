// Transitions: the timed property changes that levels and screens write in their templates.
//
// A node may carry several Transition components, kept in the order they were added. Starting "the set" of a node
// starts every one of them (those added at run time too); starting one by its index starts that one alone.
//
// In a template, one transition is written as a component and several as the `transitions` list:
//
//   - Door:
//       Transition:
//         steps:
//           - move: Slot                                  # to the Slot node's world position
//             time: 0.5
//             ease: OutSine
//           - sound: Pop
//           - {active: false, node: Door, delay: 0.5}
//           - then                                        # what follows waits until all of the above are done
//           - call: {call: Success, on: Level}
//         onEnd: {call: NextStep, on: Level}
//   - Lamp:
//       transitions:
//         - steps: [{fade: 0, time: 0.3}]
//         - steps: [{fade: 1, time: 0.3}, {scale: 1.2, time: 0.3}]
//
// A step is a map with one kind key. Its settings are written beside that key or, as a map, under it; a kind's main
// setting may stand as the key's value (`move: Slot` is `move: {to: Slot}`, `sound: Pop`, `wait: 0.5`):
//
//   move     to: [x, y(, z)] or a node; or by: [x, y(, z)]. space: local (default for points), world (default for a
//            node: its world position), anchored (a layout rectangle's anchored position). only: x or y.
//   scale    to: a number (x and y) or [x, y, z]; or by: the same, added.
//   rotate   to: z degrees or [x, y, z] (the shortest way); or by: the same (through the angles, 360 a full turn).
//   size     to: [width, height] of a layout rectangle.
//   color    to: "#RRGGBB(AA)" or [r, g, b(, a)]: the colour of the node's graphic.
//   fade     to: the alpha of the node's graphic.
//   fill     to: the fill amount of the node's image.
//   active   value: true or false.
//   enable / disable   component: a component type on the node.
//   sound    name; volume: 0..1. Obeys the game's switch for sound effects.
//   call     bindings: `Success`, `{call: Success, on: Level}`, `{call: StartTransition, on: Door}` or a list.
//   wait     seconds: the steps after it start that much later.
//   then     seconds (optional): the steps after it start once every step before has finished, that much later.
//
// Every step may also have node (the node it acts on, a path from the template's root; none: the transition's own
// node), delay (seconds after its turn comes) and, for the steps that take time, time (seconds) and ease (an ease
// name; default OutQuad). Unless a wait or then comes between them, steps start together when the transition starts.
//
// Starting a transition that is playing starts it again from where its values are now; its earlier run stops where it
// is, so a transition started every frame never piles up. Steps read their start values, and a move to a node that
// node's position, when their turn comes. Fields changed at run time (a step's target or time) take effect at the
// next start. A step whose node has been destroyed is skipped; everything ends silently with the transition's node.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/motion/ease.h"
#include "engine/motion/sequence.h"
#include "engine/render/color.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"

namespace tessarel {

enum class TransitionStepKind { Move, Scale, Rotate, Size, Color, Fade, Fill, Active, Enable, Sound, Call, Wait, Then };
/// Which position a move changes.
enum class MoveSpace { Local, World, Anchored };
/// The axes a move or scale changes.
enum class StepAxes { All, X, Y, XY };

/// One step of a transition or chain. Which fields count depends on the kind.
struct TransitionStep {
  TransitionStepKind kind = TransitionStepKind::Wait;
  /// The node acted on; empty: the transition's own node.
  Ref<Node> node;
  float delay = 0;
  float duration = 0;
  motion::Ease ease = motion::kDefaultEase;

  /// Move, scale, rotate (Euler degrees) and size (x, y): the end, or with `relative` the change.
  glm::vec3 to{0};
  /// Move to this node's position instead of `to`, read in `space` when the step begins.
  Ref<Node> toNode;
  bool relative = false;
  MoveSpace space = MoveSpace::Local;
  StepAxes axes = StepAxes::All;
  /// Color.
  Color color;
  /// Fade (alpha), fill (amount), wait and then (seconds).
  float amount = 0;
  /// Sound.
  float volume = 1;
  /// Active and enable.
  bool value = true;
  /// Sound: its name. Enable: the component's type name.
  std::string name;
  /// Call: bindings from a template, or an action from code.
  std::shared_ptr<const Bindings> bindings;
  std::function<void()> action;

  /// Whether the step takes time (its tween lasts `duration`) rather than acting at one instant.
  bool Timed() const;
};

/// A transition component: timed steps started together. See the top of this file for the template form.
class Transition final : public Component {
 public:
  static void Describe(Type<Transition>& type);

  /// The steps, which may be changed at run time; changes count from the next start.
  std::vector<TransitionStep>& steps() { return *steps_; }
  const std::vector<TransitionStep>& steps() const { return *steps_; }
  /// The `nth` step of this kind (0 the first); null when there is none.
  TransitionStep* FindStep(TransitionStepKind kind, int nth = 0);
  Transition& AddStep(TransitionStep step);

  /// Starts this transition alone, or starts it again from the current values.
  void Start();
  /// Stops it where it is; its steps still to come do not run and its end is not reported.
  void Stop();
  bool IsPlaying() const;
  /// Seconds from its start to its end, as its steps now stand.
  float Length() const;

  /// Raised, after `onEnd` is called, when a run reaches its end.
  Event<> finished;
  /// Called when a run reaches its end (a transition may start itself again from here).
  Bindings onEnd;

  // Operations for templates, which act on the whole set of this node.
  /// Starts every transition on this node, in order.
  void StartTransition();
  /// Starts the transition at `index` on this node alone.
  void StartTransitionAt(int index);
  /// Stops every transition on this node.
  void StopTransitions();

 protected:
  void OnDestroy() override;

 private:
  friend struct TransitionFields;
  void Finished();

  std::shared_ptr<std::vector<TransitionStep>> steps_ = std::make_shared<std::vector<TransitionStep>>();
  // Steps replaced while a template is built (a use-site rewriting them) stay alive: node references and bindings
  // read into them are filled in once the whole tree exists.
  std::vector<std::shared_ptr<std::vector<TransitionStep>>> replaced_;
  std::weak_ptr<motion::Sequence> running_;
};

/// Starts every transition on `node`, in order; false when it has none.
bool StartTransitions(Node& node);
/// Starts the transition at `index` on `node` alone; false (and logged) when there is none there.
bool StartTransitionAt(Node& node, int index);
void StopTransitions(Node& node);
/// The first node, depth first from `node` itself, that carries transitions (active nodes only); null when none.
Node* FindTransitionsIn(Node& node);
/// Starts the set of the first node under `node` (itself included) that has one; false when none has.
bool StartTransitionsIn(Node& node);

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::MoveSpace, {tessarel::MoveSpace::Local, "local"}, {tessarel::MoveSpace::World, "world"},
                    {tessarel::MoveSpace::Anchored, "anchored"});

namespace tessarel {

/// A transition field: `Door` (the first transition on Door) or `{node: Door, index: 1}` (the second).
template <>
struct FieldReader<Ref<Transition>> {
  static void Read(const Data& data, Ref<Transition>& out, BuildContext* context);
};

}  // namespace tessarel
