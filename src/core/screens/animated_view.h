// The view kind that plays open and close states of an animation state machine.
#pragma once

#include <string>

#include "core/screens/base_view.h"

namespace tessarel {

class AnimatorComponent;

/// What the state hooks of an animated view report to it.
class IAnimatedView {
 public:
  virtual ~IAnimatedView() = default;
  virtual void OnOpenAnimationStart() = 0;
  virtual void OnOpenAnimationEnd() = 0;
  virtual void OnCloseAnimationStart() = 0;
  virtual void OnCloseAnimationEnd() = 0;
};

template <class TModel = void>
class AnimatedView;

/// Opens by enabling its content and setting the open trigger (resetting the close trigger), closes by setting the
/// close trigger (resetting the open one) and leaves the content enabled; a reset resets both triggers and plays
/// `idleStateName` from its start. The transition's start and end come from the OpenBehaviour and CloseBehaviour on
/// the state machine's node, so a view without a state machine, or one whose graph lacks them, never completes.
///
/// The state machine is `animatorComp`, or, when unset, the one on the view's own node, looked up when first needed.
/// The stock graph is the template kit/screens/SampleAnimController ("Idle", "Open" on the trigger "Open", "Close" on
/// "Close").
template <>
class AnimatedView<void> : public BaseView<>, public IAnimatedView {
 public:
  static void Describe(Type<AnimatedView>& type);

  using BaseView::Open;
  /// With `forceOpen` the view is reset first, whatever `resetBeforeOpenCall` says.
  void Open(bool forceOpen);

  /// Sets the open trigger and resets the close trigger (or the other way round); nothing without a state machine.
  void SetTrigger(bool isOpen);
  /// Resets both triggers and plays `entryState` from its start (in the first layer that has it).
  void ResetAnimation(const std::string& entryState);
  AnimatorComponent* CachedAnimator();

  void OnOpenAnimationStart() override { OnOpenBegin.Raise(); }
  void OnOpenAnimationEnd() override { OnOpenComplete(); }
  void OnCloseAnimationStart() override { OnCloseBegin.Raise(); }
  void OnCloseAnimationEnd() override { OnCloseComplete(); }

  std::string openTrigger = "Open";
  std::string closeTrigger = "Close";
  std::string idleStateName = "Idle";
  Ref<AnimatorComponent> animatorComp;

 protected:
  void InitiateOpen() override;
  void InitiateClose() override { SetTrigger(false); }
  void InitiateReset() override { ResetAnimation(idleStateName); }
};

template <class TModel>
class AnimatedView : public ModelBound<AnimatedView<>, TModel> {};

/// An animated view that no controller drives: it binds nothing.
class StandaloneAnimatedView final : public AnimatedView<> {
 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// A hook on one state of the state machine on its node: it finds the animated view on that node or above it when the
/// state is first entered, and reports each pass through the state to it once: the start on entry, the end after one
/// full pass or when the state is left earlier. With no animated view above it, it reports nothing.
class StateBehaviour : public Component {
 public:
  static void Describe(Type<StateBehaviour>& type);

  /// The name of the state it is attached to.
  std::string state;

 protected:
  explicit StateBehaviour(std::string stateName) : state(std::move(stateName)) {}
  void OnCreate() override;

  virtual void ReportStart(IAnimatedView& view) = 0;
  virtual void ReportEnd(IAnimatedView& view) = 0;

 private:
  IAnimatedView* AttachedView();
  void Entered();
  void Playing(float normalizedTime);
  void Left();
  void End();

  Ref<Component> attachedView;
  bool isComplete = false;
};

/// On the open state: reports OnOpenAnimationStart and OnOpenAnimationEnd.
class OpenBehaviour final : public StateBehaviour {
 public:
  OpenBehaviour() : StateBehaviour("Open") {}

 protected:
  void ReportStart(IAnimatedView& view) override { view.OnOpenAnimationStart(); }
  void ReportEnd(IAnimatedView& view) override { view.OnOpenAnimationEnd(); }
};

/// On the close state: reports OnCloseAnimationStart and OnCloseAnimationEnd.
class CloseBehaviour final : public StateBehaviour {
 public:
  CloseBehaviour() : StateBehaviour("Close") {}

 protected:
  void ReportStart(IAnimatedView& view) override { view.OnCloseAnimationStart(); }
  void ReportEnd(IAnimatedView& view) override { view.OnCloseAnimationEnd(); }
};

}  // namespace tessarel
