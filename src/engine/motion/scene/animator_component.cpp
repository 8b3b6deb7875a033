/*
 * Runs an animation state machine on a node and writes the values of its curves into node
 * properties. The machine is built from the description on first use, and OnUpdate advances it by
 * the frame's time. It hands sampled values to Sample, which finds the node and property through
 * the targets_ cache and sets them. Queries and RemoveStateHooks never build the machine;
 * operations that change its state do. SetDescription drops both machine and cache, while speed_
 * stays here and is applied to the next machine.
 */
#include "engine/motion/scene/animator_component.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/scale_heading.h"

namespace tessarel {

std::optional<std::pair<std::string_view, NodeProperty>> ParseCurveTarget(std::string_view text) {
  // The last dot splits, so "Horn.rotation" gives "Horn" and "rotation", while "x" gives an empty
  // path. The returned path is a view into `text` and must not outlive it.
  const auto dot = text.rfind('.');
  const std::string_view path = dot == std::string_view::npos ? std::string_view() : text.substr(0, dot);
  const std::string_view name = dot == std::string_view::npos ? text : text.substr(dot + 1);
  const auto property = ParseNodeProperty(name);
  if (!property) return std::nullopt;
  return std::make_pair(path, *property);
}

void AnimatorComponent::SetDescription(motion::AnimatorDescription description) {
  description_ = std::move(description);
  machine_.reset();
  targets_.clear();
}

motion::Animator& AnimatorComponent::machine() {
  if (machine_) return *machine_;
  machine_ = std::make_unique<motion::Animator>(description_);
  // The machine belongs to this component, so its callbacks may reach it.
  machine_->SetSampler([this](std::string_view property, float value) { Sample(property, value); });
  // A speed set before the machine existed was only kept in speed_, so it is handed over here.
  machine_->SetSpeed(speed_);
  machine_->OnAnimationEnd([this](std::string_view state) { animationEnded.Raise(state); }, LifeToken());
  return *machine_;
}

// Going through machine() builds it when needed, so a trigger or parameter set before the first
// update is not lost.
void AnimatorComponent::SetTrigger(const std::string& name) { machine().SetTrigger(name); }
void AnimatorComponent::ResetTrigger(const std::string& name) { machine().ResetTrigger(name); }
bool AnimatorComponent::SetBool(std::string_view name, bool value) { return machine().SetBool(name, value); }
bool AnimatorComponent::SetFloat(std::string_view name, float value) { return machine().SetFloat(name, value); }
bool AnimatorComponent::SetInteger(std::string_view name, int value) { return machine().SetInteger(name, value); }

std::optional<bool> AnimatorComponent::GetBool(std::string_view name) const {
  // Before the machine exists this is none, even for a Bool the description declares.
  return machine_ ? machine_->GetBool(name) : std::nullopt;
}

void AnimatorComponent::Play(const std::string& state) { machine().Play(state); }
bool AnimatorComponent::Play(std::string_view state, float normalizedTime) {
  return machine().Play(state, normalizedTime);
}

void AnimatorComponent::SetSpeed(float speed) {
  speed_ = speed;
  if (machine_) machine_->SetSpeed(speed);
}

std::string_view AnimatorComponent::CurrentState(int layer) const {
  return machine_ ? machine_->CurrentState(layer) : std::string_view();
}

float AnimatorComponent::NormalizedTime(int layer) const { return machine_ ? machine_->NormalizedTime(layer) : 0; }

int AnimatorComponent::AddStateHooks(std::string_view state, motion::Animator::StateHooks hooks,
                                     std::weak_ptr<const void> owner) {
  return machine().AddStateHooks(state, std::move(hooks), std::move(owner));
}

void AnimatorComponent::RemoveStateHooks(int id) {
  if (machine_) machine_->RemoveStateHooks(id);
}

void AnimatorComponent::OnUpdate() { machine().Update(Clock().deltaTime); }

// Never returns null; a name that leads nowhere gives a target with an empty node. The pointer
// stays valid while other names are added, because map entries do not move, but not past
// SetDescription, which clears the cache.
const AnimatorComponent::Target* AnimatorComponent::Resolve(std::string_view property) {
  if (auto it = targets_.find(property); it != targets_.end()) return &it->second;
  const auto parsed = ParseCurveTarget(property);
  Target target;
  if (parsed) {
    target.property = parsed->second;
    target.node = parsed->first.empty() ? &node() : node().Find(parsed->first);
  }
  // Remembered even when it names nothing, so that a bad name is looked up once, not every frame.
  return &targets_.emplace(std::string(property), target).first->second;
}

// Layers are searched in order and the first whose current clip ends and has the curve decides.
// For a clip that does not loop with scale keys [[0, 1], [1, 2]], the answer is 2 from its first
// frame on.
std::optional<float> AnimatorComponent::SettledValue(std::string_view property) const {
  if (!machine_) return std::nullopt;
  for (int layer = 0; layer < machine_->LayerCount() && layer < int(description_.layers.size()); ++layer) {
    const std::string_view state = machine_->CurrentState(layer);
    const auto& states = description_.layers[std::size_t(layer)].states;
    const auto playing = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == state; });
    if (playing == states.end()) continue;
    const auto clip = std::find_if(description_.clips.begin(), description_.clips.end(),
                                   [&](const motion::AnimationClip& c) { return c.name == playing->clip; });
    // A looping clip never settles.
    if (clip == description_.clips.end() || clip->loop) continue;
    for (const motion::ClipCurve& curve : clip->curves)
      if (curve.property == property) return curve.curve.Evaluate(curve.curve.EndTime());
  }
  return std::nullopt;
}

void AnimatorComponent::Sample(std::string_view property, float value) {
  const Target* target = Resolve(property);
  Node* n = target->node.Get();
  // Empty when the curve's path found no node or the node is gone; the value is dropped.
  if (!n) return;
  SetNodeProperty(*n, target->property, value);
  const bool scales = target->property == NodeProperty::Scale || target->property == NodeProperty::ScaleX ||
                      target->property == NodeProperty::ScaleY;
  if (!scales) return;
  // What is drawn on a node that a clip is scaling is rasterised for the scale the clip ends at.
  const auto settled = SettledValue(property);
  if (!settled) return;
  // Starting from the heading already noted keeps the axis this curve does not drive. With scaleX
  // ending at 2 and scaleY at 3, the first call notes x = 2 and the second adds y = 3 without
  // undoing it. A plain scale curve sets both.
  glm::vec3 heading = ScaleHeading(*n).value_or(n->localScale());
  if (target->property != NodeProperty::ScaleY) heading.x = *settled;
  if (target->property != NodeProperty::ScaleX) heading.y = *settled;
  NoteScaleHeading(*n, heading);
}

}  // namespace tessarel
