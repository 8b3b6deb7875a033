// The view kind whose transitions are tweens that the concrete screen builds.
#pragma once

#include <memory>

#include "core/screens/base_view.h"
#include "engine/motion/tween.h"

namespace tessarel {

template <class TModel = void>
class TweenView;

/// Opens and closes with a tween from TweenOpen / TweenClose (for example the content root scaled to 1 or to 0),
/// played by the concrete screen.
///
/// Each transition first kills the running tween without completing it, so a superseded transition never reports its
/// end. The view then sets the new tween's one completion action to its own completion: an action that TweenOpen or
/// TweenClose put on the tween is replaced and does not run, so a screen that must act at a transition's end listens
/// to OnOpenEnd or OnCloseEnd. A reset calls TweenReset (the closed look, at once) and leaves a running tween alone.
template <>
class TweenView<void> : public BaseView<> {
 protected:
  virtual void TweenReset() = 0;
  virtual std::shared_ptr<motion::Tween> TweenOpen() = 0;
  virtual std::shared_ptr<motion::Tween> TweenClose() = 0;

  void InitiateOpen() override;
  void InitiateClose() override;
  void InitiateReset() override { TweenReset(); }

  /// The transition tween now running, if any.
  std::shared_ptr<motion::Tween> activeTween;

 private:
  void KillActive();
  /// Makes the view's completion the active tween's one completion action.
  void CompleteWith(void (TweenView::*completion)());
  void OpenTweenDone() { OnOpenComplete(); }
  void CloseTweenDone() { OnCloseComplete(); }
};

template <class TModel>
class TweenView : public ModelBound<TweenView<>, TModel> {};

}  // namespace tessarel
