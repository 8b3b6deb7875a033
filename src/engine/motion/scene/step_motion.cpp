/*
 * Turns a transition step into something that can run, and works out when it runs. A timed step
 * becomes a tween whose starter reads the scene only when the tween begins and returns a function
 * that writes the blend for each eased amount; an instant step becomes a plain action. The
 * timeline is fed steps in order and tracks a cursor, the last start and the end, and Place
 * inserts each motion at the time Next gives. Closures copy what they need from the step and reach
 * nodes and components through Ref, checking it at each use.
 */
#include "engine/motion/scene/step_motion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/motion/scene/node_property.h"
#include "engine/motion/scene/transition_sounds.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scale_heading.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace tessarel::detail {
namespace {

/// A tween whose start and end are read when it begins, through `start`, which hands back how to show an eased amount
/// of the way (or nothing, when the step cannot act).
class StepTween final : public motion::Tween {
 public:
  using Show = std::function<void(float eased)>;
  using Starter = std::function<Show()>;

  StepTween(float duration, Starter begin) : duration_(duration), begin_(std::move(begin)) {}

 protected:
  float LoopDuration() const override { return duration_; }
  // Runs when the tween starts, not when it is built, so a later step in a sequence begins from
  // what the earlier ones left. An empty Show means the step cannot act and is reported as false.
  bool Begin() override {
    show_ = begin_();
    return static_cast<bool>(show_);
  }
  // A duration of 0 or less counts as being at the end, which also avoids a division by zero. With
  // a duration of 2, position 0.5 gives the easing 0.25. Begin must have filled show_ first,
  // because calling an empty std::function throws. The loop index is ignored, so a repeated loop
  // covers the same path.
  void Render(std::int64_t, float position) override { show_(Eased(duration_ > 0 ? position / duration_ : 1)); }

 private:
  float duration_;
  StepTween::Starter begin_;
  Show show_;
};

glm::vec3 ReadPosition(const Node& node, MoveSpace space) {
  switch (space) {
    case MoveSpace::World:
      return node.WorldPosition();
    case MoveSpace::Anchored:
      // An anchored position has two axes; the local z fills the third so that every space can
      // share the same vec3 code. WritePosition drops it again.
      return {node.anchoredPosition(), node.localPosition().z};
    case MoveSpace::Local:
      break;
  }
  return node.localPosition();
}

void WritePosition(Node& node, MoveSpace space, glm::vec3 position) {
  switch (space) {
    case MoveSpace::World:
      node.SetWorldPosition(position);
      return;
    case MoveSpace::Anchored:
      node.SetAnchoredPosition(glm::vec2(position));
      return;
    case MoveSpace::Local:
      node.SetLocalPosition(position);
      return;
  }
}

/// `value` with the axes a step changes taken from `changed`; the others keep what they are now, so that steps on
/// different axes of one property can run together.
glm::vec3 Masked(glm::vec3 value, glm::vec3 changed, StepAxes axes) {
  // With value (1, 2, 3) and changed (7, 8, 9), XY gives (7, 8, 3) and X gives (7, 2, 3).
  switch (axes) {
    case StepAxes::All:
      return changed;
    case StepAxes::X:
      return {changed.x, value.y, value.z};
    case StepAxes::Y:
      return {value.x, changed.y, value.z};
    case StepAxes::XY:
      return {changed.x, changed.y, value.z};
  }
  return changed;
}

ui::Graphic* GraphicOf(Node& node, const char* step) {
  ui::Graphic* graphic = ui::MainGraphic(node);
  if (!graphic) Log(LogSeverity::Warning, "'" + node.Path() + "' has no graphic for a " + step + " step");
  return graphic;
}

StepTween::Starter MoveBegin(const TransitionStep& step, Ref<Node> target) {
  // The step is copied in, because this runs when the tween begins, by which time the caller's
  // step may have changed or gone.
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    if (!node) return {};
    const glm::vec3 from = ReadPosition(*node, step.space);
    // From x = 10 with to.x = 5, a relative step ends at 15 and an absolute one at 5.
    glm::vec3 end = step.relative ? from + step.to : step.to;
    // A goal node overrides both to and relative. Its position is read once, here, so a goal that
    // moves later is not followed.
    if (step.toNode) {
      const Node* goal = step.toNode.Get();
      if (!goal) return {};
      end = ReadPosition(*goal, step.space);
    }
    return [target, from, end, space = step.space, axes = step.axes](float e) {
      if (Node* n = target.Get())
        WritePosition(*n, space, Masked(ReadPosition(*n, space), glm::mix(from, end, e), axes));
    };
  };
}

StepTween::Starter ScaleBegin(const TransitionStep& step, Ref<Node> target) {
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    if (!node) return {};
    const glm::vec3 from = node->localScale();
    const glm::vec3 end = step.relative ? from + step.to : step.to;
    return [target, from, end, axes = step.axes](float e) {
      Node* n = target.Get();
      if (!n) return;
      n->SetLocalScale(Masked(n->localScale(), glm::mix(from, end, e), axes));
      // Masked like the write, so that axes this step leaves alone are noted at their current
      // scale: with axes X, a scale of (1, 1, 1) and an end of (2, 3, 4), the heading is (2, 1,
      // 1).
      NoteScaleHeading(*n, Masked(n->localScale(), end, axes));
    };
  };
}

StepTween::Starter RotateBegin(const TransitionStep& step, Ref<Node> target) {
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    if (!node) return {};
    if (step.relative) {
      // Through the angles themselves, so that a turn by 360 goes all the way round.
      const glm::vec3 from = node->localEulerAngles();
      // Halfway through a turn by 360 this writes the start plus 180, where a blend of
      // orientations would find start and end the same.
      return [target, from, by = step.to](float e) {
        if (Node* n = target.Get()) n->SetLocalEulerAngles(from + by * e);
      };
    }
    const glm::quat from = node->localRotation();
    const glm::quat end = EulerRotation(step.to);
    return [target, from, end](float e) {
      // Slerp takes the shorter arc, so an absolute step never turns more than half way round
      // unless the easing overshoots.
      if (Node* n = target.Get()) n->SetLocalRotation(glm::slerp(from, end, e));
    };
  };
}

StepTween::Starter SizeBegin(const TransitionStep& step, Ref<Node> target) {
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    if (!node) return {};
    const glm::vec2 from = node->Size();
    // Only x and y of to are used, and the step's axes are not consulted, so width and height both
    // change.
    const glm::vec2 end = step.relative ? from + glm::vec2(step.to) : glm::vec2(step.to);
    return [target, from, end](float e) {
      if (Node* n = target.Get()) n->SetSize(glm::mix(from, end, e));
    };
  };
}

StepTween::Starter ColorBegin(const TransitionStep& step, Ref<Node> target) {
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    ui::Graphic* found = node ? GraphicOf(*node, "colour") : nullptr;
    if (!found) return {};
    // The graphic gets a Ref of its own, as it can be destroyed while its node lives on.
    Ref<ui::Graphic> graphic(found);
    const Color from = found->color();
    if (step.kind == TransitionStepKind::Fade) {
      // Alpha alone: the hue stays whatever it is meanwhile.
      return [graphic, from = from.a, end = step.amount](float e) {
        if (ui::Graphic* g = graphic.Get()) g->SetColor(g->color().WithAlpha(from + (end - from) * e));
      };
    }
    // Blends from the colour read at the beginning and writes it whole, so a change made by
    // something else meanwhile is overwritten. The step's relative flag plays no part for colours
    // or fades.
    return [graphic, from, end = step.color](float e) {
      if (ui::Graphic* g = graphic.Get()) g->SetColor(Lerp(from, end, e));
    };
  };
}

StepTween::Starter FillBegin(const TransitionStep& step, Ref<Node> target) {
  return [step, target = std::move(target)]() -> StepTween::Show {
    Node* node = target.Get();
    ui::Image* found = node ? node->Get<ui::Image>() : nullptr;
    // A vanished node ends the step quietly; a node that is there but has no image is logged.
    if (!found) {
      if (node) Log(LogSeverity::Warning, "'" + node->Path() + "' has no image for a fill step");
      return {};
    }
    Ref<ui::Image> image(found);
    return [image, from = found->fillAmount(), end = step.amount](float e) {
      if (ui::Image* i = image.Get()) i->SetFillAmount(from + (end - from) * e);
    };
  };
}

StepTween::Starter TweenBegin(const TransitionStep& step, Ref<Node> target) {
  // These cases have to match the kinds for which TransitionStep::Timed returns true. A timed kind
  // that fell to the default would get an empty starter, which throws when Begin calls it.
  switch (step.kind) {
    case TransitionStepKind::Move:
      return MoveBegin(step, std::move(target));
    case TransitionStepKind::Scale:
      return ScaleBegin(step, std::move(target));
    case TransitionStepKind::Rotate:
      return RotateBegin(step, std::move(target));
    case TransitionStepKind::Size:
      return SizeBegin(step, std::move(target));
    case TransitionStepKind::Color:
    case TransitionStepKind::Fade:
      return ColorBegin(step, std::move(target));
    case TransitionStepKind::Fill:
      return FillBegin(step, std::move(target));
    default:
      return {};
  }
}

void EnableComponents(Node& node, const std::string& typeName, bool enabled) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  bool found = false;
  for (const auto& component : node.components()) {
    const TypeInfo* own = component->RuntimeType();
    // An unknown type name leaves type null, so nothing matches and the warning below is logged.
    // Every match is switched, not just the first, and a component already being destroyed does
    // not count as found.
    if (!type || !own || !own->IsA(*type) || component->IsDestroying()) continue;
    component->SetEnabled(enabled);
    found = true;
  }
  if (!found) Log(LogSeverity::Warning, "'" + node.Path() + "' has no " + typeName + " to enable or disable");
}

// The node is looked up when the action fires, since it may be destroyed between being placed and
// being reached.
std::function<void()> StepAction(const TransitionStep& step, Ref<Node> target) {
  switch (step.kind) {
    case TransitionStepKind::Active:
      return [target = std::move(target), value = step.value] {
        if (Node* n = target.Get()) n->SetActive(value);
      };
    case TransitionStepKind::Enable:
      return [target = std::move(target), name = step.name, value = step.value] {
        if (Node* n = target.Get()) EnableComponents(*n, name, value);
      };
    case TransitionStepKind::Sound:
      return [name = step.name, volume = step.volume] { TransitionSounds::Play(name, volume); };
    case TransitionStepKind::Call:
      return [bindings = step.bindings, action = step.action] {
        if (bindings) bindings->Invoke();
        if (action) action();
      };
    default:
      // A kind with no action gives an empty function, which Place skips.
      return {};
  }
}

}  // namespace

// At most one of the two parts is filled, so a caller can test each on its own.
StepMotion MakeStepMotion(const TransitionStep& step, Node& self) {
  Node* target = step.node ? step.node.Get() : &self;
  if (!target) return {};
  if (!step.Timed()) return {nullptr, StepAction(step, Ref<Node>(target))};
  auto tween = std::make_shared<StepTween>(step.duration, TweenBegin(step, Ref<Node>(target)));
  tween->SetEase(step.ease).SetTarget(target->LifeToken());
  return {std::move(tween), nullptr};
}

void StepTimeline::JoinNext(float delay) {
  joinNext_ = true;
  // A negative delay counts as 0, so a joined step cannot start before the one it joins.
  joinDelay_ = std::max(delay, 0.0f);
}

std::optional<double> StepTimeline::Next(const TransitionStep& step) {
  if (step.kind == TransitionStepKind::Wait || step.kind == TransitionStepKind::Then) {
    // With eachAfterLast off, after one step of 2 seconds from 0, a wait of 0.5 puts the cursor at
    // 0.5 while a then of 0.5 puts it at 2.5. With it on, a wait counts from the end too.
    const bool toEnd = step.kind == TransitionStepKind::Then || eachAfterLast_;
    cursor_ = (toEnd ? end_ : cursor_) + std::max(step.amount, 0.0f);
    // Lets a trailing wait lengthen the timeline although no step follows it.
    end_ = std::max(end_, cursor_);
    // A wait or then cancels a pending join, so the next step starts from the cursor.
    joinNext_ = false;
    return std::nullopt;
  }
  double start = 0;
  if (joinNext_) {
    // The cursor stays where it is; a joined step is placed only by the start of the one before
    // it.
    start = lastStart_ + joinDelay_;
    joinNext_ = false;
  } else {
    if (eachAfterLast_) cursor_ = end_;
    start = cursor_;
  }
  // The step's own delay does not move the cursor: with the cursor at 1 and eachAfterLast off, a
  // step delayed by 2 starts at 3 and an undelayed one after it still starts at 1.
  start += std::max(step.delay, 0.0f);
  lastStart_ = start;
  // An instant step has no length, and the max keeps the end of a longer step placed earlier.
  end_ = std::max(end_, start + (step.Timed() ? std::max(step.duration, 0.0f) : 0.0));
  return start;
}

void StepTimeline::Place(motion::Sequence& sequence, const TransitionStep& step, Node& self) {
  const std::optional<double> start = Next(step);
  if (!start) return;
  // A step that cannot act (its node is gone) still keeps its time, so the steps after it keep theirs.
  StepMotion motion = MakeStepMotion(step, self);
  if (motion.tween) sequence.Insert(static_cast<float>(*start), std::move(motion.tween));
  if (motion.action) sequence.InsertCallback(static_cast<float>(*start), std::move(motion.action));
}

}  // namespace tessarel::detail
