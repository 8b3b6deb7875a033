/*
 * Each command raises its begin event, kills the old tween, has the screen build the new one and
 * hooks its completion.
 */
#include "core/screens/tween_view.h"

namespace tessarel {

void TweenView<>::InitiateOpen() {
  OnOpenBegin.Raise();
  KillActive();
  activeTween = TweenOpen();
  CompleteWith(&TweenView::OpenTweenDone);
}

void TweenView<>::InitiateClose() {
  OnCloseBegin.Raise();
  KillActive();
  activeTween = TweenClose();
  CompleteWith(&TweenView::CloseTweenDone);
}

void TweenView<>::KillActive() {
  if (activeTween) activeTween->Kill();
}

void TweenView<>::CompleteWith(void (TweenView::*completion)()) {
  if (!activeTween) return;
  // The reference is tested when the tween ends, because the tween can outlive the view.
  activeTween->OnComplete([self = Ref<TweenView>(this), completion] {
    if (self) (self.Get()->*completion)();
  });
}

}  // namespace tessarel
