/*
 * Drives a view's opening and closing through animator triggers and learns of their progress from
 * hooks on the animator's states. The trigger methods only start a transition. The StateBehaviour
 * components then receive enter, update and exit, and report start and end to the nearest animated
 * view at or above their node.
 */
#include "core/screens/animated_view.h"

#include "core/logging/extensions.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(StandaloneAnimatedView);
TESSAREL_REGISTER(OpenBehaviour);
TESSAREL_REGISTER(CloseBehaviour);

void AnimatedView<>::Describe(Type<AnimatedView>& type) {
  type.Base<BaseView<>>();
  type.Field("openTrigger", &AnimatedView::openTrigger);
  type.Field("closeTrigger", &AnimatedView::closeTrigger);
  type.Field("idleStateName", &AnimatedView::idleStateName);
  type.Field("animatorComp", &AnimatedView::animatorComp);
}

void AnimatedView<>::Open(bool forceOpen) {
  if (forceOpen) ResetView();
  Open();
}

AnimatorComponent* AnimatedView<>::CachedAnimator() {
  // A failed lookup is not remembered, so an animator added later is still found.
  if (!animatorComp) animatorComp = node().Get<AnimatorComponent>();
  return animatorComp.Get();
}

void AnimatedView<>::InitiateOpen() {
  ContentEnabled(true);
  SetTrigger(true);
}

void AnimatedView<>::SetTrigger(bool isOpen) {
  AnimatorComponent* animator = CachedAnimator();
  if (!animator) return;
  animator->SetTrigger(isOpen ? openTrigger : closeTrigger);
  animator->ResetTrigger(isOpen ? closeTrigger : openTrigger);
}

void AnimatedView<>::ResetAnimation(const std::string& entryState) {
  AnimatorComponent* animator = CachedAnimator();
  if (!animator) return;
  animator->ResetTrigger(openTrigger);
  animator->ResetTrigger(closeTrigger);
  animator->Play(entryState);
}

void StateBehaviour::Describe(Type<StateBehaviour>& type) { type.Field("state", &StateBehaviour::state); }

void StateBehaviour::OnCreate() {
  auto* animator = node().Get<AnimatorComponent>();
  if (!animator) {
    Extensions::Error(*this, "There is no Animator on '" + node().Path() + "' for the state " + state + ".");
    return;
  }
  motion::Animator::StateHooks hooks;
  hooks.onEnter = [this](float) { Entered(); };
  hooks.onUpdate = [this](float normalizedTime) { Playing(normalizedTime); };
  hooks.onExit = [this](float) { Left(); };
  if (animator->AddStateHooks(state, std::move(hooks), LifeToken()) == 0)
    Extensions::Error(*this, "The Animator on '" + node().Path() + "' has no state " + state + ".");
}

IAnimatedView* StateBehaviour::AttachedView() {
  if (!attachedView) {
    // The inner break leaves only the component loop; the attachedView test in this condition ends
    // the climb.
    for (const Node* n = &node(); n && !attachedView; n = n->parent())
      for (const auto& component : n->components())
        if (dynamic_cast<IAnimatedView*>(component.get()) && !component->IsDestroying()) {
          attachedView = component.get();
          break;
        }
  }
  return dynamic_cast<IAnimatedView*>(attachedView.Get());
}

void StateBehaviour::Entered() {
  IAnimatedView* view = AttachedView();
  if (!view) {
    // Counts the pass as finished, so Playing and Left do not report an end whose start nobody
    // received.
    isComplete = true;
    return;
  }
  isComplete = false;
  ReportStart(*view);
}

void StateBehaviour::Playing(float normalizedTime) {
  // At 0.98 nothing happens and at 1.02 the end is reported; if the state loops, 2.02 is ignored
  // because isComplete is already set.
  if (!isComplete && normalizedTime >= 1) End();
}

void StateBehaviour::Left() {
  // A state left at 0.4 still reports its end here, while one that already reached 1 does not
  // report again.
  if (!isComplete) End();
}

void StateBehaviour::End() {
  // Set before reporting, so a report that leads back into Playing or Left cannot end the same
  // pass twice.
  isComplete = true;
  if (IAnimatedView* view = AttachedView()) ReportEnd(*view);
}

}  // namespace tessarel
