/*
 * Runs a layered state machine that plays clips and hands their curve values to a sampler
 * callback. The description is checked and its names are turned into indices once, at
 * construction, so a frame's work compares numbers. Update takes the layers in order: time moves,
 * the clip is sampled, update hooks and end listeners run, and then one transition may fire. The
 * layers share one set of parameters, so a trigger used up in one layer is already clear for the
 * next. Callbacks may call back into the animator, so hooks and listeners are first marked removed
 * and erased only when no dispatch is running.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/motion/name_match.h"
#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel::motion {
namespace {

// A name's position is its enumerator's value, in both directions, so these tables must keep the
// order of their enums.
constexpr std::array<std::string_view, 4> kKindNames = {"Trigger", "Bool", "Float", "Int"};
constexpr std::array<std::string_view, 6> kModeNames = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
// The length of a state with no clip, or with a clip of no length. Step divides by the length, so
// it must not be 0; such a state still gets through a pass, and its exit times work.
constexpr float kStillStateLength = 1;

template <class E, std::size_t N>
std::optional<E> ParseName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameNameIgnoringCase(names[i], name)) return static_cast<E>(i);
  }
  return std::nullopt;
}

// The first item with exactly this name, or -1. Of two items with one name, the later cannot be
// reached by name.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Triggers and bools take the If and IfNot tests and the bool setters; floats and ints take the
// comparisons and the number setters.
bool IsSwitch(ParameterKind kind) { return kind == ParameterKind::Trigger || kind == ParameterKind::Bool; }

float ClipLength(const AnimationClip& clip) {
  if (clip.length > 0) return clip.length;
  float end = 0;
  for (const ClipCurve& curve : clip.curves) end = std::max(end, curve.curve.EndTime());
  return end;
}

// Each item is compared with those before it, so a pair is reported once; three items of one name
// make three reports.
template <class T>
void CheckUniqueNames(const std::vector<T>& items, std::string_view what, std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name.empty()) problems.push_back(fmt::format("{} without a name", what));
    for (std::size_t j = 0; j < i; ++j) {
      if (!items[i].name.empty() && items[i].name == items[j].name) {
        problems.push_back(fmt::format("{} \"{}\" is named twice", what, items[i].name));
      }
    }
  }
}

std::string TransitionLabel(const AnimatorLayer& layer, const AnimatorTransition& t) {
  return fmt::format("transition \"{}\" -> \"{}\" in layer \"{}\"", t.from.empty() ? "any state" : t.from, t.to,
                     layer.name);
}

void CheckCondition(const AnimatorDescription& d, const std::string& label, const AnimatorCondition& c,
                    std::vector<std::string>& problems) {
  const int index = IndexByName(d.parameters, c.parameter);
  if (index < 0) {
    problems.push_back(fmt::format("{} tests an unknown parameter \"{}\"", label, c.parameter));
    return;
  }
  const bool switchTest = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
  // The two sides differ when a switch test meets a number, or a comparison meets a switch.
  if (switchTest != IsSwitch(d.parameters[index].kind)) {
    problems.push_back(fmt::format("{} tests \"{}\" with {}, which does not suit a {}", label, c.parameter,
                                   ConditionModeName(c.mode), ParameterKindName(d.parameters[index].kind)));
  }
}

void CheckTransition(const AnimatorDescription& d, const AnimatorLayer& layer, const AnimatorTransition& t,
                     std::vector<std::string>& problems) {
  const std::string label = TransitionLabel(layer, t);
  if (!t.from.empty() && IndexByName(layer.states, t.from) < 0) problems.push_back(label + ": no such state to leave");
  if (IndexByName(layer.states, t.to) < 0) problems.push_back(label + ": no such state to enter");
  // With nothing to wait for, such a transition would fire on the first frame it was considered;
  // BuildTransition leaves it out for the same reason.
  if (t.conditions.empty() && !t.exitTime) problems.push_back(label + ": neither conditions nor an exit time");
  for (const AnimatorCondition& c : t.conditions) CheckCondition(d, label, c, problems);
}

void CheckLayer(const AnimatorDescription& d, const AnimatorLayer& layer, std::vector<std::string>& problems) {
  CheckUniqueNames(layer.states, fmt::format("state in layer \"{}\"", layer.name), problems);
  if (layer.states.empty()) problems.push_back(fmt::format("layer \"{}\" has no states", layer.name));
  if (!layer.entry.empty() && IndexByName(layer.states, layer.entry) < 0) {
    problems.push_back(fmt::format("layer \"{}\" enters an unknown state \"{}\"", layer.name, layer.entry));
  }
  for (const AnimatorState& state : layer.states) {
    if (!state.clip.empty() && IndexByName(d.clips, state.clip) < 0) {
      problems.push_back(fmt::format("state \"{}\" plays an unknown clip \"{}\"", state.name, state.clip));
    }
  }
  for (const AnimatorTransition& t : layer.transitions) CheckTransition(d, layer, t, problems);
}

}  // namespace

// at() throws for a value outside the table rather than reading past its end.
std::string_view ParameterKindName(ParameterKind kind) { return kKindNames.at(static_cast<std::size_t>(kind)); }
std::optional<ParameterKind> ParseParameterKind(std::string_view name) {
  return ParseName<ParameterKind>(kKindNames, name);
}
std::string_view ConditionModeName(ConditionMode mode) { return kModeNames.at(static_cast<std::size_t>(mode)); }
std::optional<ConditionMode> ParseConditionMode(std::string_view name) {
  return ParseName<ConditionMode>(kModeNames, name);
}

// Collects every problem instead of stopping at the first. An empty list means that names resolve
// and tests suit their parameters.
std::vector<std::string> CheckAnimator(const AnimatorDescription& description) {
  std::vector<std::string> problems;
  CheckUniqueNames(description.clips, "clip", problems);
  CheckUniqueNames(description.parameters, "parameter", problems);
  if (description.layers.empty()) problems.push_back("an animator needs at least one layer");
  for (const AnimatorLayer& layer : description.layers) CheckLayer(description, layer, problems);
  return problems;
}

// The running form of the description: names have become indices and clips have become pointers.
// The values change as the game runs, while states and transitions stay as built, so references to
// them hold through callbacks.
struct Animator::Impl {
  struct Condition {
    // An index into values, which runs parallel to description.parameters.
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    bool toSelf;
  };
  struct State {
    std::string name;
    // Points into description.clips, so that vector must not change once the layers are built.
    // Null for a state that plays nothing.
    const AnimationClip* clip;
    // Above 0 by the way BuildLayer fills it.
    float length;
    float speed;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;
    int entry = 0;
    // -1 until the first Update or Play enters a state; code that indexes states with it must come
    // after that.
    int current = -1;
    // Passes through the state since it was entered, not wrapped at 1: 2.25 is a quarter of the
    // way into the third pass.
    float normalized = 0;
  };
  struct Value {
    ParameterKind kind;
    // One float serves every kind. A switch is on when it is not 0, and an int is held as a float
    // and rounded where it matters.
    float number;
  };
  // Held by shared_ptr so that a dispatch can keep the hook it is running while a callback adds
  // more and the vector moves its elements.
  struct Hook {
    int id;
    int layer;
    int state;
    StateHooks hooks;
    Liveness owner;
    bool removed = false;
  };
  struct EndListener {
    int id;
    std::function<void(std::string_view)> callback;
    Liveness owner;
    bool removed = false;
  };

  AnimatorDescription description;
  std::vector<Value> values;
  std::vector<Layer> layers;
  std::vector<std::shared_ptr<Hook>> hooks;
  std::vector<std::shared_ptr<EndListener>> endListeners;
  Sampler sampler;
  // Hooks and end listeners draw from the same count. It starts at 1 because AddStateHooks answers
  // 0 for failure.
  int nextId = 1;
  // How many dispatches are under way. It is a depth and not a flag, since a hook may call Play,
  // which dispatches again.
  int dispatching = 0;

  explicit Impl(AnimatorDescription d);
  void BuildLayer(const AnimatorLayer& source);
  std::optional<Transition> BuildTransition(const AnimatorLayer& source, const AnimatorTransition& t) const;

  int ParameterIndex(std::string_view name) const { return IndexByName(description.parameters, name); }
  Value* Find(std::string_view name, bool wantSwitch, std::string_view action);
  const Value* Find(std::string_view name) const;

  void Step(int layer, float dt);
  void Enter(int layer, int state, float normalized);
  void Leave(int layer);
  void Sample(const Layer& layer) const;
  bool Holds(const Condition& c) const;
  bool ExitReached(const Layer& layer, const Transition& t, float previous) const;
  const Transition* Chosen(const Layer& layer, float previous) const;
  void Fire(int layer, const Transition& t);
  void Dispatch(int layer, int state, StateCallback StateHooks::*which, float normalized);
  void ReportEnd(std::string_view state);
  void Prune();
};

Animator::Impl::Impl(AnimatorDescription d) : description(std::move(d)) {
  // Problems are logged and construction goes on: a broken transition is dropped, an unknown clip
  // leaves its state still, and an unknown entry falls back to the first state.
  for (const std::string& problem : CheckAnimator(description))
    Log(LogSeverity::Error, fmt::format("animator: {}", problem));
  // The values must be filled before the layers are built, because BuildTransition reads the
  // parameter kinds from them.
  for (const AnimatorParameter& p : description.parameters) values.push_back(Value{p.kind, p.initial});
  for (const AnimatorLayer& layer : description.layers) BuildLayer(layer);
}

void Animator::Impl::BuildLayer(const AnimatorLayer& source) {
  Layer layer;
  for (const AnimatorState& s : source.states) {
    const int clip = s.clip.empty() ? -1 : IndexByName(description.clips, s.clip);
    const AnimationClip* played = clip >= 0 ? &description.clips[clip] : nullptr;
    const float length = played && ClipLength(*played) > 0 ? ClipLength(*played) : kStillStateLength;
    layer.states.push_back(State{s.name, played, length, std::isfinite(s.speed) ? s.speed : 1});
  }
  // An entry name that is not found gives -1, which max turns into 0, the first state. A layer
  // without states gets 0 too, and Update skips it.
  layer.entry = std::max(source.entry.empty() ? 0 : IndexByName(source.states, source.entry), 0);
  for (const AnimatorTransition& t : source.transitions) {
    if (auto built = BuildTransition(source, t)) layer.transitions.push_back(std::move(*built));
  }
  layers.push_back(std::move(layer));
}

// Resolves one transition, or gives nothing if any part of it is unusable. What gets through has
// valid indices, which lets Holds, Chosen and Fire index without checking.
std::optional<Animator::Impl::Transition> Animator::Impl::BuildTransition(const AnimatorLayer& source,
                                                                          const AnimatorTransition& t) const {
  Transition built{t.from.empty() ? -1 : IndexByName(source.states, t.from),
                   IndexByName(source.states, t.to),
                   {},
                   t.exitTime,
                   t.toSelf};
  // -1 means any state only when no name was written; a misspelt name also gives -1 and must not
  // turn into a transition from everywhere.
  if ((!t.from.empty() && built.from < 0) || built.to < 0) return std::nullopt;
  if (t.conditions.empty() && !t.exitTime) return std::nullopt;
  for (const AnimatorCondition& c : t.conditions) {
    const int index = ParameterIndex(c.parameter);
    if (index < 0) return std::nullopt;
    const bool switchTest = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
    if (switchTest != IsSwitch(values[index].kind)) return std::nullopt;
    built.conditions.push_back(Condition{index, c.mode, c.threshold});
  }
  return built;
}

// For the setters: a missing parameter or one of the wrong kind is logged and gives null. The
// other overload is silent and leaves the kind to the caller.
Animator::Impl::Value* Animator::Impl::Find(std::string_view name, bool wantSwitch, std::string_view action) {
  const int index = ParameterIndex(name);
  if (index < 0 || IsSwitch(values[index].kind) != wantSwitch) {
    Log(LogSeverity::Error, fmt::format("animator: cannot {} \"{}\": {}", action, name,
                                        index < 0 ? "no such parameter" : "it is of another kind"));
    return nullptr;
  }
  return &values[index];
}

const Animator::Impl::Value* Animator::Impl::Find(std::string_view name) const {
  const int index = ParameterIndex(name);
  return index < 0 ? nullptr : &values[index];
}

bool Animator::Impl::Holds(const Condition& c) const {
  const Value& v = values[c.parameter];
  // SetFloat rounds an int as it is stored, but the initial value is stored as written; rounding
  // here makes an initial 2.6 compare as 3.
  const float x = v.kind == ParameterKind::Int ? std::round(v.number) : v.number;
  switch (c.mode) {
    case ConditionMode::If:
      return x != 0;
    case ConditionMode::IfNot:
      return x == 0;
    case ConditionMode::Greater:
      return x > c.threshold;
    case ConditionMode::Less:
      return x < c.threshold;
    case ConditionMode::Equals:
      return x == c.threshold;
    case ConditionMode::NotEqual:
      return x != c.threshold;
  }
  return false;
}

// Whether the layer has played far enough for this transition. Without an exit time there is
// nothing to wait for, and the conditions decide alone.
bool Animator::Impl::ExitReached(const Layer& layer, const Transition& t, float previous) const {
  if (!t.exitTime) return true;
  const State& state = layer.states[layer.current];
  const float exit = *t.exitTime;
  const bool looping = state.clip && state.clip->loop;
  // An exit of 1 or more counts whole passes even in a loop: 2.5 is reached halfway through the
  // third pass. A state that does not loop simply compares its running time.
  if (!looping || exit >= 1) return layer.normalized >= exit;
  // In a looping state the exit point comes round every pass; a frame that jumps over a pass's end has passed it too.
  const float pass = std::floor(layer.normalized);
  // With an exit of 0.75, a step from 0.6 to 1.1 lands at 0.1 of the new pass, short of 0.75, yet
  // it counts because the pass number went from 0 to 1.
  return layer.normalized - pass >= exit || pass > std::floor(previous);
}

const Animator::Impl::Transition* Animator::Impl::Chosen(const Layer& layer, float previous) const {
  // The state's own transitions come first, then those from any state, each in the order written.
  for (bool fromAny : {false, true}) {
    for (const Transition& t : layer.transitions) {
      if ((t.from < 0) != fromAny || (!fromAny && t.from != layer.current)) continue;
      // While its conditions held, a transition from any state would otherwise restart its own
      // target on every frame. toSelf asks for that restart.
      if (fromAny && t.to == layer.current && !t.toSelf) continue;
      if (!ExitReached(layer, t, previous)) continue;
      if (std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return Holds(c); }))
        return &t;
    }
  }
  return nullptr;
}

// Uses up the triggers that this transition tested; bools keep their value. Clearing comes before
// the exit and enter hooks, so a trigger set again by one of them survives for a later transition.
void Animator::Impl::Fire(int layer, const Transition& t) {
  for (const Condition& c : t.conditions) {
    if (values[c.parameter].kind == ParameterKind::Trigger) values[c.parameter].number = 0;
  }
  Leave(layer);
  Enter(layer, t.to, 0);
}

void Animator::Impl::Sample(const Layer& layer) const {
  const State& state = layer.states[layer.current];
  if (!state.clip || !sampler) return;
  const float n = layer.normalized;
  // A loop keeps only the fraction, so 2.25 plays at 0.25, and running backwards -0.25 plays at
  // 0.75. Other clips hold their first or last frame outside 0 to 1.
  const float pass = state.clip->loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
  // A looping clip that has just finished a pass shows its last frame, not its first.
  const float time = (state.clip->loop && pass == 0 && n > 0 ? 1.0f : pass) * state.length;
  for (const ClipCurve& curve : state.clip->curves) {
    const float value = curve.curve.Evaluate(time);
    SafeCall("animator sampler", [&] { sampler(curve.property, value); });
  }
}

void Animator::Impl::Dispatch(int layer, int state, StateCallback StateHooks::*which, float normalized) {
  ++dispatching;
  // Hooks added by a callback land beyond this count and wait for the next dispatch. Nothing is
  // erased meanwhile, because Prune does nothing while dispatching is above 0, so the indices stay
  // good.
  const std::size_t count = hooks.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, not a reference into the vector, which may reallocate under a
    // callback that adds a hook.
    const std::shared_ptr<Hook> hook = hooks[i];
    if (hook->removed || hook->layer != layer || hook->state != state) continue;
    if (!hook->owner.Alive()) {
      // Only marked here; a later Prune erases it.
      hook->removed = true;
      continue;
    }
    const StateCallback& callback = hook->hooks.*which;
    if (callback) SafeCall("animator state hook", [&] { callback(normalized); });
  }
  --dispatching;
}

// Tells the listeners, whatever layer the state is in, under the same rules as Dispatch: a fixed
// count, a held pointer, and removal by mark.
void Animator::Impl::ReportEnd(std::string_view state) {
  ++dispatching;
  const std::size_t count = endListeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<EndListener> listener = endListeners[i];
    if (listener->removed) continue;
    if (!listener->owner.Alive()) {
      listener->removed = true;
      continue;
    }
    SafeCall("animation end callback", [&] { listener->callback(state); });
  }
  --dispatching;
}

// The state is recorded and its first values are sampled before onEnter runs, so a hook that asks
// for the current state gets the new one.
void Animator::Impl::Enter(int layer, int state, float normalized) {
  Layer& l = layers[layer];
  l.current = state;
  l.normalized = normalized;
  Sample(l);
  Dispatch(layer, state, &StateHooks::onEnter, normalized);
}

// Reports the exit with the time reached. It leaves current as it is, since Enter follows; before
// the first entry there is nothing to report.
void Animator::Impl::Leave(int layer) {
  const Layer& l = layers[layer];
  if (l.current >= 0) Dispatch(layer, l.current, &StateHooks::onExit, l.normalized);
}

void Animator::Impl::Step(int layer, float dt) {
  Layer& l = layers[layer];
  const State& state = l.states[l.current];
  const int current = l.current;
  const float previous = l.normalized;
  // A dt of 0.5 at speed 2 in a state of length 4 adds 0.25. A negative speed counts down.
  l.normalized += dt * state.speed / state.length;
  Sample(l);
  Dispatch(layer, current, &StateHooks::onUpdate, l.normalized);
  if (l.current != current) return;  // a hook played another state
  const bool looping = state.clip && state.clip->loop;
  // A loop ends a pass whenever the whole part grows, and a jump from 0.9 to 3.2 is still one
  // report. Any other state ends as it crosses 1, so holding its last frame does not report again.
  const bool ended = looping ? std::floor(l.normalized) > std::floor(previous) : previous < 1 && l.normalized >= 1;
  if (ended) ReportEnd(state.name);
  // An end listener may have played another state too, and this state's transitions must not then
  // be judged against that one.
  if (l.current != current) return;
  // Chosen last, so parameters that the hooks and listeners have just set count in this same
  // frame.
  if (const Transition* t = Chosen(l, previous)) Fire(layer, *t);
}

// Erases what was marked removed. Within a callback it does nothing, as erasing would shift the
// items the running loop has yet to visit; the outer Play or Update prunes at its end.
void Animator::Impl::Prune() {
  if (dispatching > 0) return;
  std::erase_if(hooks, [](const std::shared_ptr<Hook>& h) { return h->removed; });
  std::erase_if(endListeners, [](const std::shared_ptr<EndListener>& l) { return l->removed; });
}

Animator::Animator(AnimatorDescription description) : impl_(std::make_unique<Impl>(std::move(description))) {}
Animator::~Animator() = default;

void Animator::SetSampler(Sampler sampler) { impl_->sampler = std::move(sampler); }

// A trigger is stored as a bool that Fire clears, so it stays set over any number of frames until
// a transition testing it fires or it is reset.
bool Animator::SetTrigger(std::string_view name) { return SetBool(name, true); }
bool Animator::ResetTrigger(std::string_view name) { return SetBool(name, false); }

bool Animator::SetBool(std::string_view name, bool value) {
  Impl::Value* v = impl_->Find(name, true, "set");
  if (v) v->number = value ? 1.0f : 0.0f;
  return v != nullptr;
}

bool Animator::SetFloat(std::string_view name, float value) {
  Impl::Value* v = impl_->Find(name, false, "set");
  // An int parameter takes the nearest whole number, with halves going away from zero: 2.5 is
  // stored as 3.
  if (v) v->number = v->kind == ParameterKind::Int ? std::round(value) : value;
  return v != nullptr;
}

// The value passes through a float, which holds every whole number exactly only up to 16,777,216.
bool Animator::SetInteger(std::string_view name, int value) { return SetFloat(name, static_cast<float>(value)); }

// The getters answer nothing for an unknown name or the wrong kind, without the log entry the
// setters make.
std::optional<bool> Animator::GetBool(std::string_view name) const {
  const Impl::Value* v = impl_->Find(name);
  if (!v || !IsSwitch(v->kind)) return std::nullopt;
  return v->number != 0;
}

std::optional<float> Animator::GetFloat(std::string_view name) const {
  const Impl::Value* v = impl_->Find(name);
  if (!v || IsSwitch(v->kind)) return std::nullopt;
  return v->number;
}

std::optional<int> Animator::GetInteger(std::string_view name) const {
  const Impl::Value* v = impl_->Find(name);
  if (!v || IsSwitch(v->kind)) return std::nullopt;
  return static_cast<int>(std::lround(v->number));
}

// Enters the state in the first layer that has one of this name and leaves the other layers alone.
// No transition is needed and no trigger is used up; playing the current state again runs its exit
// and enter hooks.
bool Animator::Play(std::string_view state, float normalizedTime) {
  for (std::size_t i = 0; i < impl_->layers.size(); ++i) {
    const int index = IndexByName(impl_->layers[i].states, state);
    if (index < 0) continue;
    impl_->Leave(static_cast<int>(i));
    // A time that is not finite would stay so through every later step, so the state starts at 0
    // instead.
    impl_->Enter(static_cast<int>(i), index, std::isfinite(normalizedTime) ? normalizedTime : 0);
    impl_->Prune();
    return true;
  }
  Log(LogSeverity::Error, fmt::format("animator: no state \"{}\" to play", state));
  return false;
}

void Animator::Update(float dt) {
  // A negative or NaN dt counts as 0. The speed may be negative, so only it can run time
  // backwards.
  const float step = (dt > 0 ? dt : 0) * speed_;
  for (std::size_t i = 0; i < impl_->layers.size(); ++i) {
    const int layer = static_cast<int>(i);
    Impl::Layer& l = impl_->layers[i];
    if (l.states.empty()) continue;
    // The first update enters the entry state and steps it in the same frame: onEnter sees 0, then
    // onUpdate sees the time after the step.
    if (l.current < 0) impl_->Enter(layer, l.entry, 0);
    impl_->Step(layer, step);
  }
  impl_->Prune();
}

void Animator::SetSpeed(float speed) {
  // A speed that is not finite is ignored and the former one stays.
  if (std::isfinite(speed)) speed_ = speed;
}

int Animator::LayerCount() const { return static_cast<int>(impl_->layers.size()); }

bool Animator::HasState(std::string_view state) const {
  return std::any_of(impl_->layers.begin(), impl_->layers.end(),
                     [&](const Impl::Layer& l) { return IndexByName(l.states, state) >= 0; });
}

// The view looks into the animator's own string and must not outlive the animator. It is empty for
// a layer that does not exist or has not been entered.
std::string_view Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const Impl::Layer& l = impl_->layers[layer];
  return l.current < 0 ? std::string_view() : std::string_view(l.states[l.current].name);
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return impl_->layers[layer].normalized;
}

// Like Play, takes the first layer with a state of this name, so a state of the same name in a
// later layer is not hooked. Returns the id for RemoveStateHooks, or 0.
int Animator::AddStateHooks(std::string_view state, StateHooks hooks, std::weak_ptr<const void> owner) {
  for (std::size_t i = 0; i < impl_->layers.size(); ++i) {
    const int index = IndexByName(impl_->layers[i].states, state);
    if (index < 0) continue;
    const int id = impl_->nextId++;
    impl_->hooks.push_back(std::make_shared<Impl::Hook>(
        Impl::Hook{id, static_cast<int>(i), index, std::move(hooks), Liveness(std::move(owner))}));
    return id;
  }
  Log(LogSeverity::Error, fmt::format("animator: no state \"{}\" to hook", state));
  return 0;
}

void Animator::RemoveStateHooks(int id) {
  for (auto& hook : impl_->hooks) {
    // Marking takes effect at once, even from inside a running dispatch, which checks the mark
    // before each call. An unknown id changes nothing.
    if (hook->id == id) hook->removed = true;
  }
  impl_->Prune();
}

// The listener hears ends in every layer and is given only the state's name, which does not tell
// apart two layers that share it.
int Animator::OnAnimationEnd(std::function<void(std::string_view state)> callback, std::weak_ptr<const void> owner) {
  const int id = impl_->nextId++;
  impl_->endListeners.push_back(
      std::make_shared<Impl::EndListener>(Impl::EndListener{id, std::move(callback), Liveness(std::move(owner))}));
  return id;
}

void Animator::RemoveAnimationEnd(int id) {
  for (auto& listener : impl_->endListeners) {
    if (listener->id == id) listener->removed = true;
  }
  impl_->Prune();
}

}  // namespace tessarel::motion
