// How transitions are read from templates: the steps' language, transition references and the `transitions` list.
#include <algorithm>
#include <string_view>

#include "engine/motion/scene/transition.h"
#include "engine/motion/scene/transition_sounds.h"
#include "engine/scene/node.h"
#include "engine/templates/template_library.h"

namespace tessarel {

namespace {

// One row of the step language. `settings` holds what is particular to the kind; SettingsOf adds
// the shared ones. `main` must be among `settings` too, because a value written beside the kind
// key is filed under that name and then checked like any other setting.
struct KindInfo {
  std::string_view name;
  TransitionStepKind kind;
  std::string_view main;  // the setting that the kind key's own value stands for
  std::vector<std::string_view> settings;
};

// Built once and never changed, so the pointers FindKind returns stay valid. Two rows may share a
// kind: enable and disable both give Enable, and StepReader::Read tells them apart by name. A
// setting with a new name also needs a branch in StepReader::Apply, which has no fallback for
// names it does not know.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {"move", TransitionStepKind::Move, "to", {"to", "by", "space", "only"}},
      {"scale", TransitionStepKind::Scale, "to", {"to", "by"}},
      {"rotate", TransitionStepKind::Rotate, "to", {"to", "by"}},
      {"size", TransitionStepKind::Size, "to", {"to", "by"}},
      {"color", TransitionStepKind::Color, "to", {"to"}},
      {"fade", TransitionStepKind::Fade, "to", {"to"}},
      {"fill", TransitionStepKind::Fill, "to", {"to"}},
      {"active", TransitionStepKind::Active, "value", {"value"}},
      {"enable", TransitionStepKind::Enable, "component", {"component"}},
      {"disable", TransitionStepKind::Enable, "component", {"component"}},
      {"sound", TransitionStepKind::Sound, "name", {"name", "volume"}},
      {"call", TransitionStepKind::Call, "call", {"call"}},
      {"wait", TransitionStepKind::Wait, "seconds", {"seconds"}},
      {"then", TransitionStepKind::Then, "seconds", {"seconds"}},
  };
  return kinds;
}

std::vector<std::string> KindNames() {
  std::vector<std::string> names;
  for (const auto& kind : Kinds()) names.emplace_back(kind.name);
  return names;
}

// Matches the exact spelling. KindEntry relies on the null result to tell a step's settings from
// its kind key.
const KindInfo* FindKind(std::string_view name) {
  for (const auto& kind : Kinds())
    if (kind.name == name) return &kind;
  return nullptr;
}

/// The settings a step of this kind accepts: its own, the node and delay of every acting step, and the time and ease
/// of the timed ones.
std::vector<std::string> SettingsOf(const KindInfo& kind) {
  std::vector<std::string> names(kind.settings.begin(), kind.settings.end());
  const bool timeline = kind.kind == TransitionStepKind::Wait || kind.kind == TransitionStepKind::Then;
  if (!timeline) names.insert(names.end(), {"node", "delay"});
  // A blank step with just its kind set asks Timed() which kinds take time, so that the rule is
  // not written a second time here.
  TransitionStep probe;
  probe.kind = kind.kind;
  if (probe.Timed()) names.insert(names.end(), {"time", "ease"});
  return names;
}

/// A point or vector written as [x, y] or [x, y, z]; returns how many numbers there were.
int ReadPoint(const Data& data, glm::vec3& out) {
  // With two numbers `out.z` is left untouched, and the returned count is how StepReader::Settle
  // knows that z was not written.
  if (!data.IsList() || data.Items().size() < 2 || data.Items().size() > 3)
    throw DataError(data.place(), "expected [x, y] or [x, y, z]");
  for (std::size_t i = 0; i < data.Items().size(); ++i) out[int(i)] = data.Items()[i].AsFloat();
  return int(data.Items().size());
}

motion::Ease ReadEase(const Data& data) {
  // The list of names is made only to suggest a near match in the error. Its loop relies on the
  // Ease values running from 0 to kEaseCount - 1 without gaps.
  if (auto ease = motion::ParseEase(data.Text())) return *ease;
  std::vector<std::string> names;
  names.reserve(motion::kEaseCount);
  for (int i = 0; i < motion::kEaseCount; ++i) names.emplace_back(motion::EaseName(static_cast<motion::Ease>(i)));
  throw DataError(data.place(), "'" + data.Text() + "' is not an ease", NearestName(data.Text(), names));
}

// Accepts every name while no name list is set. Otherwise case is ignored, so `pop` passes for
// `Pop`, but the step keeps the spelling of the template. The sizes are compared first because
// this form of std::equal takes no end for its second range and would read past a shorter name.
void CheckSoundName(const Data& data) {
  const auto known = TransitionSounds::KnownNames();
  if (!known) return;
  for (const auto& name : *known)
    if (name.size() == data.Text().size() &&
        std::equal(name.begin(), name.end(), data.Text().begin(),
                   [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); }))
      return;
  throw DataError(data.place(), "no sound '" + data.Text() + "'", NearestName(data.Text(), *known));
}

// The lookup happens while the template is read, so a component type has to be registered before a
// template that names it.
void CheckComponentName(const Data& data) {
  if (TypeRegistry::Instance().Find(data.Text())) return;
  throw DataError(data.place(), "no component type '" + data.Text() + "'",
                  NearestName(data.Text(), TypeRegistry::Instance().Names()));
}

/// Reads one step. Settings are checked against the kind; what they mean is settled once all are read, since a
/// step's `only` and `space` may be written before or after its `to`.
class StepReader {
 public:
  StepReader(TransitionStep& step, BuildContext& build) : step_(step), build_(build) {}

  void Read(const Data& data) {
    // A bare `then` carries no settings: `amount` stays 0, and there is nothing to settle. Any
    // other bare word falls through to the error below.
    if (data.IsScalar() && data.Text() == "then") {
      step_.kind = TransitionStepKind::Then;
      return;
    }
    if (!data.IsMap())
      throw DataError(data.place(), "a step is a map with one kind (" + Join(KindNames()) + "), or 'then'");
    const auto* kindEntry = KindEntry(data);
    const KindInfo& kind = *FindKind(kindEntry->first);
    step_.kind = kind.kind;
    if (kind.name == "disable") step_.value = false;
    std::vector<std::pair<std::string, const Data*>> settings;
    const Data& own = kindEntry->second;
    // A map under the kind key is normally a map of settings. A call's map, such as `{call:
    // Success, on: Level}`, is itself the binding, so it is kept whole and filed under `call`. A
    // key without a value adds no setting, so an empty `wait` means 0 seconds.
    if (kind.kind != TransitionStepKind::Call && own.IsMap()) {
      for (const auto& [key, value] : own.Entries()) settings.emplace_back(key, &value);
    } else if (!own.IsNull()) {
      settings.emplace_back(std::string(kind.main), &own);
    }
    // The kind entry is recognised by its address, since KindEntry returns a pointer into these
    // same entries.
    for (const auto& entry : data.Entries())
      if (&entry != kindEntry) settings.emplace_back(entry.first, &entry.second);
    const auto allowed = SettingsOf(kind);
    // Both places of writing end in one list, so a clash between them is found too: `{move: Slot,
    // to: [1, 2]}` yields `to` twice and fails here. `{move: Slot, by: [1, 2]}` has two different
    // keys, passes this check and is refused by `haveEnd_` in Apply.
    for (std::size_t i = 0; i < settings.size(); ++i) {
      const auto& [key, value] = settings[i];
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        throw DataError(value->place(), "a " + std::string(kind.name) + " step has no '" + key + "'",
                        NearestName(key, allowed));
      for (std::size_t j = 0; j < i; ++j)
        if (settings[j].first == key) throw DataError(value->place(), "'" + key + "' is given twice");
      Apply(key, *value);
    }
    Settle(data);
  }

 private:
  static std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
  }

  // Looks at every entry, so the kind key may stand anywhere in the map and a second kind is an
  // error. With no kind at all, the hint is made from the first key: `{mvoe: Slot, time: 1}` is
  // compared as `mvoe`.
  const std::pair<std::string, Data>* KindEntry(const Data& data) const {
    const std::pair<std::string, Data>* found = nullptr;
    for (const auto& entry : data.Entries()) {
      if (!FindKind(entry.first)) continue;
      if (found)
        throw DataError(entry.second.place(),
                        "a step has one kind; '" + found->first + "' and '" + entry.first + "' are two steps");
      found = &entry;
    }
    if (found) return found;
    const std::string first = data.Entries().empty() ? std::string() : data.Entries().front().first;
    throw DataError(data.place(), "a step needs a kind (" + Join(KindNames()) + ")", NearestName(first, KindNames()));
  }

  // Read has already checked `key` against the kind and set `step_.kind`, which ReadEnd needs in
  // order to choose how the value is read.
  void Apply(const std::string& key, const Data& value) {
    if (key == "node") {
      FieldReader<Ref<Node>>::Read(value, step_.node, &build_);
    } else if (key == "delay") {
      step_.delay = value.AsFloat();
    } else if (key == "time") {
      step_.duration = value.AsFloat();
    } else if (key == "ease") {
      step_.ease = ReadEase(value);
    } else if (key == "to" || key == "by") {
      // Set before ReadEnd, which refuses a node as the value of `by`.
      step_.relative = key == "by";
      if (haveEnd_) throw DataError(value.place(), "a step moves 'to' a value or 'by' one, not both");
      haveEnd_ = true;
      ReadEnd(value);
    } else if (key == "space") {
      FieldReader<MoveSpace>::Read(value, step_.space, &build_);
      spaceGiven_ = true;
    } else if (key == "only") {
      if (value.Text() != "x" && value.Text() != "y") throw DataError(value.place(), "only: x or only: y");
      only_ = value.Text() == "x" ? StepAxes::X : StepAxes::Y;
    } else if (key == "value") {
      step_.value = value.AsBool();
    } else if (key == "component") {
      CheckComponentName(value);
      step_.name = value.Text();
    } else if (key == "name") {
      CheckSoundName(value);
      step_.name = value.Text();
    } else if (key == "volume") {
      step_.volume = value.AsFloat();
    } else if (key == "seconds") {
      step_.amount = value.AsFloat();
    } else if (key == "call") {
      // The bindings get an object of their own on the heap, so what is filled in later still
      // reaches them after the pointer has moved into the step.
      auto bindings = std::make_shared<Bindings>();
      FieldReader<Bindings>::Read(value, *bindings, &build_);
      step_.bindings = std::move(bindings);
    }
  }

  void ReadEnd(const Data& value) {
    switch (step_.kind) {
      case TransitionStepKind::Move:
        // A scalar here is a node path, a list is a point. `toNode_` records which one was
        // written, because the reference itself may not be resolved until the whole tree exists.
        if (value.IsScalar()) {
          if (step_.relative) throw DataError(value.place(), "a move by needs [x, y] or [x, y, z]");
          FieldReader<Ref<Node>>::Read(value, step_.toNode, &build_);
          toNode_ = true;
        } else {
          components_ = ReadPoint(value, step_.to);
        }
        return;
      case TransitionStepKind::Scale:
      case TransitionStepKind::Rotate:
        if (value.IsScalar()) {
          const float v = value.AsFloat();
          // One number stands for two different things: a scale of 1.2 becomes (1.2, 1.2, 1), with
          // z later left out by the XY axes, while a rotation of 90 becomes (0, 0, 90).
          step_.to = step_.kind == TransitionStepKind::Scale ? glm::vec3(v, v, 1) : glm::vec3(0, 0, v);
          components_ = 2;
        } else {
          components_ = ReadPoint(value, step_.to);
        }
        return;
      case TransitionStepKind::Size:
        components_ = ReadPoint(value, step_.to);
        if (components_ != 2) throw DataError(value.place(), "a size is [width, height]");
        return;
      case TransitionStepKind::Color:
        FieldReader<Color>::Read(value, step_.color, &build_);
        return;
      default:  // fade and fill
        step_.amount = value.AsFloat();
        return;
    }
  }

  // Runs after every setting has been applied, so these checks and defaults do not depend on the
  // order of the keys.
  void Settle(const Data& data) {
    if (step_.Timed() && !haveEnd_)
      throw DataError(data.place(),
                      "this step needs 'to'" + std::string(step_.kind == TransitionStepKind::Color ||
                                                                   step_.kind == TransitionStepKind::Fade ||
                                                                   step_.kind == TransitionStepKind::Fill
                                                               ? ""
                                                               : " or 'by'"));
    if (step_.kind == TransitionStepKind::Sound && step_.name.empty())
      throw DataError(data.place(), "a sound step needs the sound's name");
    if (step_.kind == TransitionStepKind::Enable && step_.name.empty())
      throw DataError(data.place(), "this step needs the component's type");
    if (step_.kind == TransitionStepKind::Move && !spaceGiven_)
      step_.space = toNode_ ? MoveSpace::World : MoveSpace::Local;
    // Two numbers leave z as it is (a scale of 1.2 grows x and y); `only` narrows that to one axis.
    if (components_ == 2 && step_.kind != TransitionStepKind::Rotate) step_.axes = StepAxes::XY;
    if (only_) step_.axes = *only_;
  }

  TransitionStep& step_;
  BuildContext& build_;
  bool haveEnd_ = false;
  bool toNode_ = false;
  bool spaceGiven_ = false;
  int components_ = 3;
  std::optional<StepAxes> only_;
};

}  // namespace

/// Reads a transition's steps in place, so that node references and bindings resolved later land in them.
struct TransitionFields {
  static void ReadSteps(Transition& self, const Data& data, BuildContext* context) {
    auto& build = detail::RequireContext(context, data);
    if (!data.IsList()) throw DataError(data.place(), "steps is a list of steps");
    // The list gets its full size at once: references into its elements are held until the tree is
    // built, and a growing vector would move them.
    auto steps = std::make_shared<std::vector<TransitionStep>>(data.Items().size());
    for (std::size_t i = 0; i < data.Items().size(); ++i) StepReader((*steps)[i], build).Read(data.Items()[i]);
    // Swapped in only after every step has been read, so a step that throws leaves the transition
    // with its former steps.
    self.replaced_.push_back(std::exchange(self.steps_, std::move(steps)));
  }

  /// A copied transition acts on the copies of the nodes its steps name, and its calls go to the copies too.
  static void CopySteps(const Object& from, Object& to, const CloneMap& map) {
    const auto& original = static_cast<const Transition&>(from);
    // Copying the vector copies the steps but shares their `bindings` pointers. Each step that has
    // bindings therefore gets a new object below; otherwise original and copy would call the same
    // targets.
    auto steps = std::make_shared<std::vector<TransitionStep>>(*original.steps_);
    for (auto& step : *steps) {
      FieldCopier<Ref<Node>>::Copy(step.node, step.node, map);
      FieldCopier<Ref<Node>>::Copy(step.toNode, step.toNode, map);
      if (step.bindings) {
        auto bindings = std::make_shared<Bindings>();
        FieldCopier<Bindings>::Copy(*step.bindings, *bindings, map);
        step.bindings = std::move(bindings);
      }
    }
    static_cast<Transition&>(to).steps_ = std::move(steps);
  }
};

void Transition::Describe(Type<Transition>& type) {
  // The field is entered by hand because reading and copying need the private `steps_`, which
  // TransitionFields reaches as a friend.
  type.info().fields.push_back({"steps",
                                {{}, "the timed steps, started together"},
                                [](Object& self, const Data& data, BuildContext* context) {
                                  TransitionFields::ReadSteps(static_cast<Transition&>(self), data, context);
                                },
                                &TransitionFields::CopySteps});
  type.Field("onEnd", &Transition::onEnd, {{}, "called when a run reaches its end"});
  type.Operation("StartTransition", &Transition::StartTransition);
  type.Operation("StartTransitionAt", &Transition::StartTransitionAt);
  type.Operation("Stop", &Transition::StopTransitions);
}
TESSAREL_REGISTER(Transition);

void FieldReader<Ref<Transition>>::Read(const Data& data, Ref<Transition>& out, BuildContext* context) {
  auto& build = detail::RequireContext(context, data);
  // A plain value is the node's path with index 0. In the map form `node` is required and `index`
  // may be left out.
  Data path = data;
  int index = 0;
  if (data.IsMap()) {
    const Data* node = data.Find("node");
    if (!node) throw DataError(data.place(), "a transition is 'Node' or {node: Node, index: 1}");
    for (const auto& [key, value] : data.Entries())
      if (key != "node" && key != "index")
        throw DataError(value.place(), "no '" + key + "' here", NearestName(key, {"node", "index"}));
    path = *node;
    if (const Data* written = data.Find("index")) index = static_cast<int>(written->AsInt());
  }
  // The node may not exist yet, so the lookup waits. `path`, `index` and `place` are held by
  // value, but `out` and `build` by reference: both must stay where they are until the deferred
  // call has run.
  build.Defer([&build, path, index, &out, place = data.place()] {
    Node& node = build.FindNode(path);
    const auto transitions = node.GetAll<Transition>();
    // Indices run from 0, so a node with 2 transitions accepts 0 and 1; a negative index fails as
    // well.
    if (index < 0 || index >= static_cast<int>(transitions.size()))
      throw DataError(place, "'" + node.name() + "' has " + std::to_string(transitions.size()) +
                                 " transitions; there is no transition " + std::to_string(index));
    out = transitions[static_cast<std::size_t>(index)];
  });
}

namespace {

/// `transitions: [{steps: [...]}, ...]` adds one Transition per entry, in order, after any written as a component.
void ReadTransitionList(Node& node, const Data& value, BuildContext& context) {
  if (!value.IsList()) throw DataError(value.place(), "transitions is a list of {steps: [...]}");
  const TypeInfo& type = TypeOf<Transition>();
  for (const Data& entry : value.Items()) {
    if (!entry.IsMap()) throw DataError(entry.place(), "a transition is a map such as {steps: [...]}");
    // The component is added before its fields are read, so that references resolved later are
    // written into the one on the node. Fields go through the type's own readers, which lets an
    // entry hold whatever Transition describes, `onEnd` included.
    Transition& transition = node.Add<Transition>();
    for (const auto& [key, field] : entry.Entries()) {
      const FieldInfo* info = type.FindField(key);
      if (!info)
        throw DataError(field.place(), "Transition has no field '" + key + "'", NearestName(key, type.FieldNames()));
      info->read(transition, field, &context);
    }
  }
}

// The variable exists for its initialiser, which registers the attribute during static
// initialisation.
const bool registered = [] {
  TemplateLibrary::RegisterAttribute("transitions", ReadTransitionList);
  return true;
}();

}  // namespace
}  // namespace tessarel
