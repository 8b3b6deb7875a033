// How an animator is read from a template.
#include <algorithm>

#include "engine/motion/scene/animator_component.h"
#include "engine/motion/scene/curve_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {
namespace {

// Readers call this before they look up optional keys, so a misspelt "lenght" is refused with the
// nearest allowed name instead of quietly leaving the default. The error points at the value under
// the unknown key.
void CheckKeys(const Data& data, const std::vector<std::string>& allowed, std::string_view what) {
  if (!data.IsMap()) throw DataError(data.place(), std::string(what) + " is a map");
  for (const auto& [key, value] : data.Entries())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw DataError(value.place(), std::string(what) + " has no '" + key + "'", NearestName(key, allowed));
}

// The reference points into `data`, so it lasts only as long as that does.
const Data& Required(const Data& data, std::string_view key) {
  const Data* found = data.Find(key);
  if (!found) throw DataError(data.place(), "'" + std::string(key) + "' is missing");
  return *found;
}

motion::ParameterKind ReadKind(const Data& data) {
  if (auto kind = motion::ParseParameterKind(data.Text())) return *kind;
  throw DataError(data.place(), "'" + data.Text() + "' is not a parameter kind",
                  NearestName(data.Text(), {"Trigger", "Bool", "Float", "Int"}));
}

// A parameter is either a bare kind, as in {move: Trigger}, or a map that may add a starting
// value.
std::vector<motion::AnimatorParameter> ReadParameters(const Data& data) {
  if (!data.IsMap()) throw DataError(data.place(), "parameters map names to kinds: {move: Trigger}");
  std::vector<motion::AnimatorParameter> parameters;
  for (const auto& [name, value] : data.Entries()) {
    motion::AnimatorParameter parameter{name};
    if (value.IsMap()) {
      CheckKeys(value, {"kind", "value"}, "a parameter");
      parameter.kind = ReadKind(Required(value, "kind"));
      // Starting values of every kind are stored as one float: "true" becomes 1, "false" becomes 0
      // and anything else is read as a number.
      if (const Data* initial = value.Find("value"))
        parameter.initial = initial->Text() == "true" ? 1.0f : initial->Text() == "false" ? 0.0f : initial->AsFloat();
    } else {
      parameter.kind = ReadKind(value);
    }
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

// Only the name is required; a length, loop or curves left out keeps the default of AnimationClip.
motion::AnimationClip ReadClip(const Data& data) {
  CheckKeys(data, {"name", "length", "loop", "curves"}, "a clip");
  motion::AnimationClip clip;
  clip.name = Required(data, "name").Text();
  if (const Data* length = data.Find("length")) clip.length = length->AsFloat();
  if (const Data* loop = data.Find("loop")) clip.loop = loop->AsBool();
  if (const Data* curves = data.Find("curves")) {
    if (!curves->IsMap()) throw DataError(curves->place(), "curves map properties to keys: {x: [[0, 0], [1, 100]]}");
    for (const auto& [property, keys] : curves->Entries()) {
      // Only the property name is checked here, where the error can point at the curve itself;
      // whether the child node exists waits for CheckCurveNodes. The suggestion compares the text
      // after the last dot, so "Horn.rotatoin" is matched as "rotatoin". Without a dot, rfind
      // gives npos, which plus 1 wraps to 0 and takes the whole name.
      if (!ParseCurveTarget(property))
        throw DataError(keys.place(), "'" + property + "' is not a property a clip can drive",
                        NearestName(property.substr(property.rfind('.') + 1), NodePropertyNames()));
      clip.curves.push_back({property, ReadCurve(keys)});
    }
  }
  return clip;
}

motion::AnimatorState ReadState(const Data& data) {
  // A bare name is a state without a clip, at speed 1.
  if (data.IsScalar()) return {data.Text(), "", 1};
  CheckKeys(data, {"name", "clip", "speed"}, "a state");
  motion::AnimatorState state{Required(data, "name").Text()};
  if (const Data* clip = data.Find("clip")) state.clip = clip->Text();
  if (const Data* speed = data.Find("speed")) state.speed = speed->AsFloat();
  return state;
}

motion::AnimatorCondition ReadCondition(const Data& data) {
  // A bare name is a condition of mode If; the threshold of 0 only fills the field.
  if (data.IsScalar()) return {data.Text(), motion::ConditionMode::If, 0};
  CheckKeys(data, {"parameter", "mode", "threshold"}, "a condition");
  motion::AnimatorCondition condition{Required(data, "parameter").Text()};
  if (const Data* mode = data.Find("mode")) {
    const auto parsed = motion::ParseConditionMode(mode->Text());
    if (!parsed)
      throw DataError(mode->place(), "'" + mode->Text() + "' is not a condition mode",
                      NearestName(mode->Text(), {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}));
    condition.mode = *parsed;
  }
  if (const Data* threshold = data.Find("threshold")) condition.threshold = threshold->AsFloat();
  return condition;
}

// Only the target is required. A transition that leaves out "from" keeps the default source, which
// is how one from any state is written.
motion::AnimatorTransition ReadTransition(const Data& data) {
  CheckKeys(data, {"from", "to", "when", "exitTime", "toSelf"}, "a transition");
  motion::AnimatorTransition transition;
  if (const Data* from = data.Find("from")) transition.from = from->Text();
  transition.to = Required(data, "to").Text();
  if (const Data* when = data.Find("when")) {
    // "when" takes a list or a single condition: `when: move` ends up as the same one-element list
    // as `when: [move]`.
    if (when->IsList()) {
      for (const Data& item : when->Items()) transition.conditions.push_back(ReadCondition(item));
    } else {
      transition.conditions.push_back(ReadCondition(*when));
    }
  }
  if (const Data* exit = data.Find("exitTime")) transition.exitTime = exit->AsFloat();
  if (const Data* toSelf = data.Find("toSelf")) transition.toSelf = toSelf->AsBool();
  return transition;
}

// Keeps the order of the list. An error thrown by `read` leaves before anything is returned, so
// the caller's old list is not replaced by half of a new one.
template <class T, class F>
std::vector<T> ReadList(const Data& data, F read) {
  if (!data.IsList()) throw DataError(data.place(), "expected a list");
  std::vector<T> out;
  for (const Data& item : data.Items()) out.push_back(read(item));
  return out;
}

motion::AnimatorLayer ReadLayer(const Data& data) {
  CheckKeys(data, {"name", "states", "transitions", "entry"}, "a layer");
  motion::AnimatorLayer layer;
  if (const Data* name = data.Find("name")) layer.name = name->Text();
  // A layer in the "layers" list must bring its states, while its name, transitions and entry may
  // be left out.
  layer.states = ReadList<motion::AnimatorState>(Required(data, "states"), ReadState);
  if (const Data* transitions = data.Find("transitions"))
    layer.transitions = ReadList<motion::AnimatorTransition>(*transitions, ReadTransition);
  if (const Data* entry = data.Find("entry")) layer.entry = entry->Text();
  return layer;
}

}  // namespace

/// The fields write into the description; once the whole template is read it is checked as a whole.
struct AnimatorFields {
  using Reader = std::function<void(AnimatorComponent&, const Data&)>;

  // Wraps a reader as a field of the type. Each field stores its part and then asks for the common
  // check, since a single field cannot be judged alone: states may be read before the clips they
  // name.
  static void Add(Type<AnimatorComponent>& type, std::string name, std::string description, Reader read) {
    type.info().fields.push_back({std::move(name),
                                  {{}, std::move(description)},
                                  [read = std::move(read)](Object& self, const Data& data, BuildContext* context) {
                                    auto& animator = static_cast<AnimatorComponent&>(self);
                                    read(animator, data);
                                    QueueCheck(animator, data, context);
                                  }});
  }

  /// Every field writes into the one description, so the first field copies it whole (with the speed) for all of
  /// them; the copy builds its own machine on first use. The description holds no node references (curves name
  /// paths below the animator's node), so nothing needs pointing at the copy's nodes.
  static void CopyWithFirstField(Type<AnimatorComponent>& type) {
    // front() needs a field to exist, so this has to run after the Add calls.
    type.info().fields.front().copy = [](const Object& from, Object& to, const CloneMap&) {
      const auto& original = static_cast<const AnimatorComponent&>(from);
      auto& copy = static_cast<AnimatorComponent&>(to);
      // SetDescription also drops any machine and cached targets the copy already had, so nothing
      // of them outlives the new description.
      copy.SetDescription(original.description_);
      copy.SetSpeed(original.speed_);
    };
  }

  // Finds or makes the layer that the top-level "states", "transitions" and "entry" share, so
  // these may come in any order, before or after "layers". If "layers" has already left [Upper],
  // reading "entry" makes it [Base, Upper]. The reference is good only until the list of layers
  // changes.
  static motion::AnimatorLayer& BaseLayer(AnimatorComponent& animator) {
    auto& layers = animator.description_.layers;
    if (layers.empty() || layers.front().name != "Base")
      layers.insert(layers.begin(), motion::AnimatorLayer{"Base", {}, {}, {}});
    return layers.front();
  }

  static void QueueCheck(AnimatorComponent& animator, const Data& data, BuildContext* context) {
    // The flag folds the requests of several fields into one check: a template with parameters,
    // clips and states queues it once, with the place of whichever was read first. Without a build
    // context there is nothing to defer to, and no check is made.
    if (animator.checkQueued_ || !context) return;
    animator.checkQueued_ = true;
    // The animator is captured by reference and must still exist when the check runs; the place is
    // copied, so `data` need not.
    context->Defer([&animator, context, place = data.place()] {
      // Cleared before anything can throw, so that fields read later can queue a check again.
      animator.checkQueued_ = false;
      // The readers write into description_ directly, not through SetDescription, so a machine
      // built earlier would still run the old description.
      animator.machine_.reset();
      const auto problems = motion::CheckAnimator(animator.description_);
      // Only the first problem is reported. The curves' nodes are looked up once the description
      // itself has passed.
      if (!problems.empty()) throw DataError(place, "the animator is not sound: " + problems.front());
      CheckCurveNodes(animator, context->CurrentNode(), place);
    });
  }

  static void CheckCurveNodes(const AnimatorComponent& animator, const Node& node, const SourcePlace& place) {
    for (const auto& clip : animator.description_.clips)
      for (const auto& curve : clip.curves) {
        const auto target = ParseCurveTarget(curve.property);
        // An empty path means the animator's own node and needs no lookup: "x" passes, while
        // "Horn.rotation" needs a node "Horn" to be found from here.
        if (target && !target->first.empty() && !node.Find(target->first))
          throw DataError(place, "clip '" + clip.name + "' animates '" + std::string(target->first) +
                                     "', which is not below '" + node.name() + "'");
      }
  }
};

// Registers the template fields, the copying and the operations bindings can call. The readers
// assign whole lists, so reading a field again replaces what it held instead of adding to it.
void AnimatorComponent::Describe(Type<AnimatorComponent>& type) {
  type.info().name = "Animator";
  AnimatorFields::Add(type, "parameters", "names and kinds of the parameters",
                      [](AnimatorComponent& a, const Data& d) { a.description_.parameters = ReadParameters(d); });
  AnimatorFields::Add(type, "clips", "the clips of curves", [](AnimatorComponent& a, const Data& d) {
    a.description_.clips = ReadList<motion::AnimationClip>(d, ReadClip);
  });
  AnimatorFields::Add(type, "states", "the first layer's states", [](AnimatorComponent& a, const Data& d) {
    AnimatorFields::BaseLayer(a).states = ReadList<motion::AnimatorState>(d, ReadState);
  });
  AnimatorFields::Add(type, "transitions", "the first layer's transitions", [](AnimatorComponent& a, const Data& d) {
    AnimatorFields::BaseLayer(a).transitions = ReadList<motion::AnimatorTransition>(d, ReadTransition);
  });
  AnimatorFields::Add(type, "entry", "the first layer's entry state",
                      [](AnimatorComponent& a, const Data& d) { AnimatorFields::BaseLayer(a).entry = d.Text(); });
  AnimatorFields::Add(type, "layers", "more layers", [](AnimatorComponent& a, const Data& d) {
    auto& layers = a.description_.layers;
    // Replaces the extra layers but keeps the base layer, which the top-level fields may already
    // have filled. With [Base, Upper] in place, reading a list that holds only Face leaves [Base,
    // Face].
    std::erase_if(layers, [](const motion::AnimatorLayer& layer) { return layer.name != "Base"; });
    for (auto& layer : ReadList<motion::AnimatorLayer>(d, ReadLayer)) layers.push_back(std::move(layer));
  });
  // The speed is kept in the component, not in the description, which is why copying has to carry
  // it over separately.
  AnimatorFields::Add(type, "speed", "a multiplier of every clip's time",
                      [](AnimatorComponent& a, const Data& d) { a.SetSpeed(d.AsFloat()); });
  AnimatorFields::CopyWithFirstField(type);
  type.Operation("SetTrigger", &AnimatorComponent::SetTrigger);
  type.Operation("ResetTrigger", &AnimatorComponent::ResetTrigger);
  // Play is overloaded, so the cast picks the version that takes only a state's name.
  type.Operation("Play", static_cast<void (AnimatorComponent::*)(const std::string&)>(&AnimatorComponent::Play));
}
TESSAREL_REGISTER(AnimatorComponent);

}  // namespace tessarel
