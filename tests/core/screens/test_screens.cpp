/*
 * Registers the fixture views and controllers, and gives TweenScreenView its scale tweens and its
 * background lock, which goes on with the open command and comes off when the close ends.
 */
#include "core/screens/test_screens.h"

#include "engine/motion/scene/node_tweens.h"

namespace tessarel::testing {

TESSAREL_REGISTER(PlainScreenView);
TESSAREL_REGISTER(TweenScreenView);
TESSAREL_REGISTER(LerpScreenView);
TESSAREL_REGISTER(AnimatedScreenView);
TESSAREL_REGISTER(PlainScreenController);
TESSAREL_REGISTER(TweenScreenController);
TESSAREL_REGISTER(LerpScreenController);
TESSAREL_REGISTER(AnimatedScreenController);
TESSAREL_REGISTER(MissingScreenController);

void TweenScreenView::OnCreate() {
  ProbeView::OnCreate();
  // Unlocking hangs on the event because the completion action set in TweenClose is replaced by
  // the view's own and would leave the background locked.
  OnCloseEnd.Add(LifeToken(), [this] { BgLock(false); });
}

void TweenScreenView::OnOpenCommandGiven() {
  ProbeView::OnOpenCommandGiven();
  BgLock(true);
}

void TweenScreenView::TweenReset() { ContentRoot->SetLocalScale(glm::vec3(0)); }

std::shared_ptr<motion::Tween> TweenScreenView::TweenOpen() {
  auto tween = tween::Scale(*ContentRoot, glm::vec3(1), 0.2f);
  // The flag shows whether this action survived; the tests expect it to stay false.
  tween->OnComplete([this] { ownCompletionRan = true; });
  return tween;
}

std::shared_ptr<motion::Tween> TweenScreenView::TweenClose() {
  auto tween = tween::Scale(*ContentRoot, glm::vec3(0), 0.2f);
  tween->OnComplete([this] {
    ownCompletionRan = true;
    BgLock(false);
  });
  return tween;
}

}  // namespace tessarel::testing
