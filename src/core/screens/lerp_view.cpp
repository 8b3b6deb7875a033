/*
 * Runs timed transitions as coroutines that feed one number to SetOpen, which the fade and scale
 * kinds turn into alpha or scale. A command turns the blockers on and raises its begin event, then
 * either starts MoveRoutine or, when the view's own node is inactive, finishes directly. Both
 * paths end in the same finish method, which turns the blockers off and settles the end state
 * before it reports completion.
 */
#include "core/screens/lerp_view.h"

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(StandaloneFadedView);
TESSAREL_REGISTER(StandaloneScaledView);
TESSAREL_REGISTER(StandaloneCurveFadeView);
TESSAREL_REGISTER(StandaloneCurveScaleView);

void LerpView<>::Describe(Type<LerpView>& type) {
  type.Base<BaseView<>>();
  type.Field("duration", &LerpView::duration);
  type.Field("useTimingScheduler", &LerpView::useTimingScheduler);
}

void LerpView<>::InitiateOpen() {
  InputLock(true);
  BgLock(true);
  ContentEnabled(true);
  OnOpenBegin.Raise();
  if (node().activeSelf()) {
    // Stops only an earlier open routine; a close routine still running finds its flag cleared by
    // Open and ends by itself.
    openHandle.Stop();
    openHandle = Start(MoveRoutine(true));
    return;
  }
  FinishOpen();
}

void LerpView<>::InitiateClose() {
  InputLock(true);
  BgLock(true);
  OnCloseBegin.Raise();
  if (node().activeSelf()) {
    closeHandle.Stop();
    closeHandle = Start(MoveRoutine(false));
    return;
  }
  FinishClose();
}

void LerpView<>::FinishOpen() {
  InputLock(false);
  BgLock(false);
  ContentEnabled(true);
  // The routine's last computed amount may lie past 1 and is not applied; the exact end value is
  // set instead.
  SetOpen(1);
  OnOpenComplete();
}

void LerpView<>::FinishClose() {
  InputLock(false);
  BgLock(false);
  ContentEnabled(false);
  SetOpen(0);
  OnCloseComplete();
}

RoutineHandle LerpView<>::Start(Routine routine) {
  if (!useTimingScheduler) return Run(std::move(routine));
  RoutineOptions options;
  // The life token ties the routine to this view, since the scene's scheduler is not the view's
  // own.
  options.owner = LifeToken();
  options.hasOwner = true;
  return scene().routines().Start(std::move(routine), options);
}

Routine LerpView<>::MoveRoutine(bool opening) {
  float lerp = currentOpenAmount;
  // Elapsed time is rebuilt from the amount: at 0.4 with a duration of 0.5, t starts at 0.2, so a
  // close takes about 0.2 seconds.
  float t = lerp * duration;
  for (;;) {
    if (useTimingScheduler)
      co_await NextFrame();
    else
      co_await EndOfFrame();
    SetOpen(lerp);
    t += opening ? Clock().deltaTime : -Clock().deltaTime;
    lerp = t / duration;
    // Tested before the end check, so a superseded routine cannot reach a finish method and change
    // the blockers or content under the newer transition.
    if (!(opening ? IsOpening() : IsClosing())) co_return;
    // "Not below 1" (or "not above 0"), so that the NaN of a zero duration completes too.
    if (opening ? !(lerp < 1) : !(lerp > 0)) {
      if (opening)
        FinishOpen();
      else
        FinishClose();
      co_return;
    }
  }
}

void LerpView<>::OnDestroy() {
  openHandle.Stop();
  closeHandle.Stop();
}

void LerpFadeView<>::Describe(Type<LerpFadeView>& type) {
  type.Base<LerpView<>>();
  type.Field("sprtRenderers", &LerpFadeView::sprtRenderers);
  type.Field("images", &LerpFadeView::images);
  type.Field("texts", &LerpFadeView::texts);
}

namespace {

template <class G>
void SetAlpha(const std::vector<Ref<G>>& graphics, float alpha) {
  for (const auto& graphic : graphics) {
    // Null entries are skipped, so one missing graphic does not keep the rest from changing.
    if (!graphic) continue;
    Color colour = graphic->color();
    colour.a = alpha;
    graphic->SetColor(colour);
  }
}

}  // namespace

void LerpFadeView<>::SetOpen(float lerp) {
  currentOpenAmount = lerp;
  const float alpha = Evaluate(lerp);
  SetAlpha(sprtRenderers, alpha);
  SetAlpha(images, alpha);
  SetAlpha(texts, alpha);
}

void LerpScaleView<>::SetOpen(float lerp) {
  currentOpenAmount = lerp;
  if (!ContentRoot) return;
  const float s = Evaluate(lerp);
  ContentRoot->SetLocalScale({s, s, 0});
}

}  // namespace tessarel
