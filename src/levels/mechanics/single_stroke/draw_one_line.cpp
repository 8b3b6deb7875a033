/*
 * Maps finger positions onto the figure's horizontal plane and raises them as begin, drag and end
 * events, then runs the level around that figure. A SingleStrokeDrawer listens to these events and
 * reports the result through the controller's success and failure delegates. The level joins
 * camera and mirror through one render texture and moves a hand image for the tutorial and the
 * hints. Both kinds of animation run through HintSequenceCoroutine, and inCoroutineSequence says
 * whether the hand is on show and has to be faded out before something else uses it.
 */
#include "levels/mechanics/single_stroke/draw_one_line.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/screens/game/game_screen.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/single_stroke/single_stroke_drawer.h"

namespace tessarel::DrawOverShape {

// ---- controller ----

void DrawOneLineGameController::Describe(Type<DrawOneLineGameController>& type) {
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("_drawer", &DrawOneLineGameController::_drawer);
  type.Field("cameraWidth", &DrawOneLineGameController::cameraWidth);
  type.Field("scale", &DrawOneLineGameController::scale);
}

void DrawOneLineGameController::OnCreate() {
  // What an authoring tool would fill in: the camera's size and the first drawer below.
  if (auto* camera = cam.Get(); camera && cameraWidth <= 0) cameraWidth = camera->orthographicSize;
  if (!_drawer) _drawer = node().GetInChildren<SingleStrokeDrawer>(true);
  ViewportLimits = {cameraWidth * 0.5f, cameraWidth * 0.5f};
  // Initialize subscribes the drawer to this controller's drag events; without a drawer the events
  // are still raised but nothing is traced.
  if (auto* drawer = _drawer.Get()) drawer->Initialize(*this);
}

// With cameraWidth 3 the limits are 1.5, so f = (0.25, 0.5) and the default scale give x = 1.33 *
// 0.25 * 3 = 0.9975 and z = 2 * 0.5 * 3 = 3. The limit check comes last because it reads the
// position set here.
void DrawOneLineGameController::TranslateInput(glm::vec2 f) {
  const glm::vec2 limits = ViewportLimits;
  TranslatedTouchPosition = {scale.x * f.x * limits.x * 2, 0, scale.y * f.y * limits.y * 2};
  ViewportTouchPosition = f + glm::vec2(0.5f);
  IsInputInsideLimits = IsObjectInsideLimits(TranslatedTouchPosition, 1);
}

bool DrawOneLineGameController::IsObjectInsideLimits(glm::vec3 p, float /*borderScale*/) {
  const float a = ViewportLimits.x * scale.x;
  const float b = ViewportLimits.y * scale.y;
  return -a * leftLimitTolerance <= p.x && p.x <= a * rightLimitTolerance && -b * downwardLimitTolerance <= p.z &&
         p.z <= b * upwardLimitTolerance;
}

void DrawOneLineGameController::OnFingerDown(glm::vec2 fingerPosition) {
  ThreeDimWorldControllerBase::OnFingerDown(fingerPosition);
  BeginDrag.Raise(TranslatedTouchPosition, IsInputInsideLimits);
}

void DrawOneLineGameController::OnFingerDrag(glm::vec2 fingerPosition) {
  // Kept before the base class handles the move, so that Drag can carry the step from the last
  // point as well as the new point.
  const glm::vec3 previous = TranslatedTouchPosition;
  ThreeDimWorldControllerBase::OnFingerDrag(fingerPosition);
  Drag.Raise(TranslatedTouchPosition, TranslatedTouchPosition - previous, IsInputInsideLimits);
}

// Lifting a finger brings no position, so EndDrag sends the stored one with its inside flag.
void DrawOneLineGameController::OnFingerUp() {
  ThreeDimWorldControllerBase::OnFingerUp();
  EndDrag.Raise(TranslatedTouchPosition, IsInputInsideLimits);
}

// The drawer raises the same delegate itself without calling this method, so listeners must
// subscribe to the delegate.
void DrawOneLineGameController::OnSuccess() { OnSuccessDelegate.Raise(); }

void DrawOneLineGameController::OnFailure() { OnFailureDelegate.Raise(); }

TESSAREL_REGISTER(DrawOneLineGameController);

// ---- cell manager ----

void DrawOneLineBaseCellManager::Describe(Type<DrawOneLineBaseCellManager>& type) {
  type.Base<ThreeDimWorldBaseCellManager>();
  type.Field("hintPoints", &DrawOneLineBaseCellManager::hintPoints);
  type.Field("hintPoints2", &DrawOneLineBaseCellManager::hintPoints2);
  type.Field("tutorialHand", &DrawOneLineBaseCellManager::tutorialHand);
  type.Field("isTutorialRound", &DrawOneLineBaseCellManager::isTutorialRound);
  type.Field("transparentColor", &DrawOneLineBaseCellManager::transparentColor);
  type.Operation("HintPressed", &DrawOneLineBaseCellManager::HintPressed);
}

bool DrawOneLineBaseCellManager::IsTutorialPlayed() const {
  return PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeyDrawOneLineTutorialPlayed, false);
}

void DrawOneLineBaseCellManager::SetTutorialPlayed(bool played) {
  PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeyDrawOneLineTutorialPlayed, played);
}

void DrawOneLineBaseCellManager::OnCreate() {
  ThreeDimWorldBaseCellManager::OnCreate();
  CreateRenderTextures();
  // The cast gives null for any other kind of world controller; touches then do not fade the hand.
  drawOneLineController = dynamic_cast<DrawOneLineGameController*>(worldController.Get());
  if (auto* controller = drawOneLineController.Get()) {
    controller->BeginDrag.Add(this, &DrawOneLineBaseCellManager::OnStartedDrawing);
  }
  if (tutorialHand) SetHandColor(transparentColor);
  // Once the tutorial has been solved the flag is dropped, so that failures no longer replay it
  // and the hint button shows the plain hint.
  if (isTutorialRound) {
    if (!IsTutorialPlayed()) {
      PlayTutorial();
    } else {
      isTutorialRound = false;
    }
  }
}

// The camera draws into the same texture that the mirror image shows. Either side is skipped if it
// is absent.
void DrawOneLineBaseCellManager::CreateRenderTextures() {
  renderTexture_ = std::make_shared<ui::RenderTexture>(1024, 1536, true);
  auto* mirror = mirrorController.Get();
  if (auto* image = mirror ? mirror->rawImage.Get() : nullptr) image->SetRenderTexture(renderTexture_);
  if (auto* controller = worldController.Get(); controller && controller->cam) {
    controller->cam.Get()->targetTexture = renderTexture_;
  }
}

void DrawOneLineBaseCellManager::ReleaseRenderTextures() {
  auto* mirror = mirrorController.Get();
  auto* controller = worldController.Get();
  ui::RawImage* image = mirror ? mirror->rawImage.Get() : nullptr;
  ui::WorldCamera* camera = controller ? controller->cam.Get() : nullptr;
  if (!mirror || !controller || !image || !camera) return;
  // Taken from the image before it is cleared; the local pointer keeps the texture alive until
  // both users have let go and it can be released.
  const std::shared_ptr<ui::RenderTexture> texture = image->renderTexture();
  image->ClearTexture();
  camera->targetTexture.reset();
  if (texture) texture->Release();
}

void DrawOneLineBaseCellManager::ReleaseResources() { ReleaseRenderTextures(); }

void DrawOneLineBaseCellManager::OnEnable() {
  ThreeDimWorldBaseCellManager::OnEnable();
  GameScreenController::OnCustomHint().Add(this, &DrawOneLineBaseCellManager::HintPressed);
}

void DrawOneLineBaseCellManager::OnDisable() {
  ThreeDimWorldBaseCellManager::OnDisable();
  GameScreenController::OnCustomHint().Remove(this, &DrawOneLineBaseCellManager::HintPressed);
}

void DrawOneLineBaseCellManager::OnDestroy() {
  hintHandle.Stop();
  tutorialHandle.Stop();
  // The fade-out too: it must not touch the hand once the level is gone.
  fadeHandle_.Stop();
}

void DrawOneLineBaseCellManager::OnSuccess() {
  ThreeDimWorldBaseCellManager::OnSuccess();
  if (isTutorialRound) {
    isTutorialRound = false;
    SetTutorialPlayed(true);
    // The outer routine is stopped along with the hint it waits for, so that it cannot go on to
    // the second move.
    tutorialHandle.Stop();
    TryKillPreviousRoutines();
  }
}

void DrawOneLineBaseCellManager::OnFailure() {
  ThreeDimWorldBaseCellManager::OnFailure();
  if (isTutorialRound) PlayTutorial();
}

// The tutorial flag stays set here: touching the figure only takes the hand away, and a failed
// stroke brings the tutorial back.
void DrawOneLineBaseCellManager::OnStartedDrawing(glm::vec3 /*point*/, bool isInsideLimits) {
  if (!isInsideLimits) return;
  if (isTutorialRound) tutorialHandle.Stop();
  TryKillPreviousRoutines();
}

void DrawOneLineBaseCellManager::HintPressed(const std::string& /*hint*/) { GiveHint(); }

void DrawOneLineBaseCellManager::GiveHint() {
  if (isTutorialRound) {
    PlayTutorial();
    return;
  }
  const float delay = TryKillPreviousRoutines();
  // The fade begins by stopping whatever hintHandle holds, so it must have taken that first step
  // before the new handle is stored here; otherwise it would stop the new hint.
  hintHandle = Run(HintSequenceCoroutine(hintPoints, delay));
}

// Returns the seconds a new sequence has to wait, so that the fade and the sequence do not both
// set the hand's colour: 0.25 during a fade, 0 when the hand is not in use.
float DrawOneLineBaseCellManager::TryKillPreviousRoutines() {
  if (!inCoroutineSequence) return 0;
  fadeHandle_ = Run(KillRoutineAndFadeAway(0.25f));
  return 0.25f;
}

void DrawOneLineBaseCellManager::PlayTutorial() {
  tutorialHandle.Stop();
  tutorialHandle = Run(TutorialSequenceCoroutine({hintPoints, hintPoints2}));
}

void DrawOneLineBaseCellManager::SetHandColor(const Color& colour) {
  if (auto* hand = tutorialHand.Get()) hand->SetColor(colour);
}

// The moves are taken by value because the routine outlives the call that starts it. Only the
// first move waits for the fade; the second starts when the first has finished, since both use the
// same hand.
Routine DrawOneLineBaseCellManager::TutorialSequenceCoroutine(std::vector<std::vector<Ref<Node>>> moves) {
  float delay = TryKillPreviousRoutines();
  for (auto& points : moves) {
    hintHandle = Run(HintSequenceCoroutine(points, delay));
    delay = 0;
    co_await hintHandle.Finished();
  }
}

Routine DrawOneLineBaseCellManager::HintSequenceCoroutine(std::vector<Ref<Node>> points, float delay) {
  if (points.size() < 2) {
    Extensions::Error(*this, fmt::format("Need at least {0} points for hint sequence", 2));
    co_return;
  }
  co_await Seconds(delay);
  auto* hand = tutorialHand.Get();
  if (!hand) co_return;
  // An unset point counts as the world origin.
  auto place = [&](std::size_t i) { return points[i].Get() ? points[i].Get()->WorldPosition() : glm::vec3(0); };
  inCoroutineSequence = true;
  SetHandColor(transparentColor);
  hand->node().SetWorldPosition(place(0));
  const Color white = Color::White();
  // Each animation advances once a frame by the frame's time.
  auto animate = [&](float duration, auto&& step) -> Routine {
    // Time is added before the first step, and the last step gets exactly 1: a 0.5 s animation at
    // 0.125 s a frame sees 0.25, 0.5, 0.75 and 1. The step is held by reference, so the call must
    // be awaited in the expression that creates it.
    float t = 0;
    while (true) {
      t += Clock().deltaTime;
      const float fraction = std::clamp(t / duration, 0.0f, 1.0f);
      step(fraction);
      if (fraction >= 1) co_return;
      co_await NextFrame();
    }
  };
  co_await animate(0.5f, [&](float f) { SetHandColor(f >= 1 ? white : Lerp(transparentColor, white, f)); });
  // Two points make one leg, so the whole sequence takes about 0.5 + (0.5 + 0.25) + 0.5 = 1.75 s
  // after the delay. Positions are read anew each frame, so the hand follows points that move.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    co_await animate(0.5f, [&](float f) {
      hand->node().SetWorldPosition(f >= 1 ? place(i + 1) : glm::mix(place(i), place(i + 1), f));
    });
    co_await Seconds(0.25);
  }
  co_await animate(0.5f, [&](float f) { SetHandColor(Lerp(white, transparentColor, f)); });
  // Reached only when the sequence runs to its end; after an early stop KillRoutineAndFadeAway
  // clears the flag.
  inCoroutineSequence = false;
}

Routine DrawOneLineBaseCellManager::KillRoutineAndFadeAway(float duration) {
  // The fade starts from the colour the hand has now, so a hand caught while fading in does not
  // flash to full white. The hint is stopped before the loop, or both would set the colour.
  const Color start = tutorialHand ? tutorialHand.Get()->color() : transparentColor;
  hintHandle.Stop();
  inCoroutineSequence = false;
  float t = 0;
  while (true) {
    t += Clock().deltaTime;
    const float fraction = t / duration;
    SetHandColor(Lerp(start, transparentColor, std::clamp(fraction, 0.0f, 1.0f)));
    if (fraction >= 1) {
      SetHandColor(transparentColor);
      co_return;
    }
    co_await NextFrame();
  }
}

TESSAREL_REGISTER(DrawOneLineBaseCellManager);

}  // namespace tessarel::DrawOverShape
