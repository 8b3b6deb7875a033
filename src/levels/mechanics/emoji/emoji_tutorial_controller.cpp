/*
 * Turns the board's answer into guide pieces and moves a hand along them to show the player which
 * pairs belong together. Initialize must come first: it makes the pieces and sets isReady, and a
 * hint asked for earlier waits in isHintInQueue until then. Tutorial and hint share one animation,
 * HintSequenceCoroutine, held in hintHandle; the tutorial is a loop that starts a hint and waits
 * for it to finish. SetCompleted and SetAllIncomplete change the flags on the pieces, which decide
 * the piece TryStartHint picks next and can cut a running animation short.
 */
#include "levels/mechanics/emoji/emoji_tutorial_controller.h"

#include <algorithm>

#include <glm/common.hpp>

#include "app/screens/game/game_screen.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "levels/mechanics/emoji/emoji_button_controller.h"
#include "profile/profile_hooks.h"

namespace tessarel {

namespace {

// For a piece with three targets the animation takes 0.5 s of fade in, two segments of 0.5 s with
// a 0.25 s rest after each, and 0.5 s of fade out: about 2.5 s, after the start delay.
constexpr float kFadeSeconds = 0.5f;
constexpr float kSegmentSeconds = 0.5f;
constexpr float kPauseSeconds = 0.25f;

/// The profile's debug reset of the chapters' progress shows the tutorial again.
void HookTutorialFlag() { ProfileHooks::Get().setEmojiTutorialPlayed = &EmojiTutorialController::SetIsTutorialPlayed; }

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, HookTutorialFlag);

void EmojiTutorialPart::Describe(Type<EmojiTutorialPart>& type) {
  type.Field("Index", &EmojiTutorialPart::Index);
  type.Field("HandMovementTargets", &EmojiTutorialPart::HandMovementTargets);
  type.Field("LineImage", &EmojiTutorialPart::LineImage);
  type.Field("LineMask", &EmojiTutorialPart::LineMask);
  type.Field("LineColor", &EmojiTutorialPart::LineColor);
}

void EmojiTutorialController::Describe(Type<EmojiTutorialController>& type) {
  using C = EmojiTutorialController;
  type.Field("part0_0", &C::part0_0);
  type.Field("part3_0_1", &C::part3_0_1);
  type.Field("part3_0_2", &C::part3_0_2);
  type.Field("part3_1_0", &C::part3_1_0);
  type.Field("part3_2_0", &C::part3_2_0);
  type.Field("part4_0_1", &C::part4_0_1);
  type.Field("part4_0_2", &C::part4_0_2);
  type.Field("part4_0_3", &C::part4_0_3);
  type.Field("part4_1_0", &C::part4_1_0);
  type.Field("part4_2_0", &C::part4_2_0);
  type.Field("part4_3_0", &C::part4_3_0);
  type.Field("tutorialHand", &C::tutorialHand);
  type.Field("transparentColor", &C::transparentColor);
}

// With no storage attached this answers false, and SetIsTutorialPlayed then writes nothing, so
// Initialize starts the tutorial each time.
bool EmojiTutorialController::IsTutorialPlayed() {
  return AppStorage::IsAttached() &&
         PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefKeyEmojiTutorialPlayed, false);
}

void EmojiTutorialController::SetIsTutorialPlayed(bool played) {
  if (AppStorage::IsAttached())
    PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefKeyEmojiTutorialPlayed, played);
}

// d is the right index minus the left one. Left 3 to right 1 on a four-pair board gives -2 and so
// part4_2_0. The result points at a member of this controller, or is null when no template covers
// the distance.
const TemplateName* EmojiTutorialController::PartFor(int d, int stepCount) const {
  if (d == 0) return &part0_0;
  if (stepCount == 4) {
    switch (d) {
      case 1:
        return &part4_0_1;
      case 2:
        return &part4_0_2;
      case 3:
        return &part4_0_3;
      case -1:
        return &part4_1_0;
      case -2:
        return &part4_2_0;
      case -3:
        return &part4_3_0;
      default:
        return nullptr;
    }
  }
  switch (d) {
    case 1:
      return &part3_0_1;
    case 2:
      return &part3_0_2;
    case -1:
      return &part3_1_0;
    case -2:
      return &part3_2_0;
    default:
      return nullptr;
  }
}

void EmojiTutorialController::Initialize(std::span<const Ref<EmojiButtonController>> leftButtons,
                                         const std::vector<int>& choices, int stepCount) {
  // The refusal comes before any state changes, so on a new controller isReady stays false and
  // hints go on being queued.
  if (stepCount != 3 && stepCount != 4) {
    Extensions::Error(*this, "StepCount is not supported");
    return;
  }
  // The table holds every possible link, not just the answer's. Links with the same distance share
  // a template: on a four-pair board {0,1}, {1,2} and {2,3} all map to part4_0_1.
  parts.clear();
  for (int i = 0; i < stepCount; ++i)
    for (int j = 0; j < stepCount; ++j)
      if (const TemplateName* name = PartFor(j - i, stepCount)) parts[{i, j}] = *name;
  correctChoices = choices;
  activeParts.clear();
  for (int i = 0; i < stepCount; ++i) {
    // A left button without a choice gets -1, which is never a key in the table, so its row is
    // skipped. Choices {2, 0, 1} on a three-pair board give distances 2, -1 and -1: one piece from
    // part3_0_2 and two from part3_1_0.
    const int j = i < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(i)] : -1;
    const auto found = parts.find({i, j});
    if (found == parts.end() || found->second.Empty()) continue;
    Node& piece = node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), found->second.name));
    const EmojiButtonController* button =
        i < static_cast<int>(leftButtons.size()) ? leftButtons[static_cast<std::size_t>(i)].Get() : nullptr;
    if (button && button->LinePivot()) piece.SetWorldPosition(button->LinePivot()->WorldPosition());
    // Only a piece with an EmojiTutorialPart is tracked; without one it still stands in the scene,
    // but no hint or completion reaches it.
    if (auto* part = piece.Get<EmojiTutorialPart>()) activeParts.emplace_back(Link{i, j}, part);
  }
  // The hand is drawn over the guide lines.
  if (tutorialHand) tutorialHand->node().SetAsLastSibling();
  isReady = true;
  // This runs after the pieces exist, since TryStartHint looks through activeParts. If the
  // tutorial starts too, its first hint stops this one and starts over, so a single sequence moves
  // the hand.
  if (std::exchange(isHintInQueue, false)) TryStartHint();
  if (!IsTutorialPlayed()) StartTutorial();
}

void EmojiTutorialController::StartTutorial() {
  // While this is set, TryStartHint(true) refuses; the tutorial's own calls pass false to get past
  // it.
  isActive = true;
  SetIsTutorialPlayed(true);
  tutorialHandle = RunForLevel(*this, TutorialSequenceCoroutine());
  GameScreenController::SetIsHintUsedInThisLevel(true);
}

void EmojiTutorialController::StopTutorial() { tutorialHandle.Stop(); }

// The queue is a single flag, so several early requests play one hint. A queued request also
// returns false, as nothing has started yet.
bool EmojiTutorialController::TryStartHint(bool checkTutorial) {
  if (checkTutorial && isActive) return false;
  if (isReady) return TryStartHint();
  isHintInQueue = true;
  Extensions::Info(*this, "Hint is in queue.");
  return false;
}

bool EmojiTutorialController::TryStartHint() {
  const auto open = std::find_if(activeParts.begin(), activeParts.end(),
                                 [](const auto& entry) { return entry.second && !entry.second->IsCompleted(); });
  if (open == activeParts.end()) return false;
  // The old sequence is stopped first, or two coroutines would move the same hand.
  hintHandle.Stop();
  hintHandle = RunForLevel(*this, HintSequenceCoroutine(open->second, 1));
  return true;
}

// Null also for a link outside the answer, so marking a wrong pair changes nothing.
EmojiTutorialPart* EmojiTutorialController::ActivePart(Link link) const {
  for (const auto& [key, part] : activeParts)
    if (key == link) return part.Get();
  return nullptr;
}

void EmojiTutorialController::SetCompleted(int index, int endIndex, bool isCompleted) {
  // Before the board has handed over its answer there are no pieces, and nothing to mark.
  if (EmojiTutorialPart* part = ActivePart({index, endIndex})) part->SetIsCompleted(isCompleted);
}

void EmojiTutorialController::SetAllIncomplete() {
  for (const auto& [key, part] : activeParts)
    if (part) part->SetIsCompleted(false);
}

void EmojiTutorialController::OnDestroy() {
  tutorialHandle.Stop();
  hintHandle.Stop();
}

Routine EmojiTutorialController::TutorialSequenceCoroutine() {
  while (true) {
    if (TryStartHint(false)) {
      co_await hintHandle.Finished();
    } else {
      // Without this wait the loop would spin without ever suspending while no piece is open.
      co_await Seconds(0.5);
    }
  }
}

void EmojiTutorialController::PlaceHand(const Ref<Node>& target) {
  if (tutorialHand && target) tutorialHand->node().SetWorldPosition(target->WorldPosition());
}

// The part is held by a Ref of the coroutine's own and tested again after the waits, because the
// piece can go away while the sequence sleeps.
Routine EmojiTutorialController::HintSequenceCoroutine(Ref<EmojiTutorialPart> part, float delay) {
  if (!part || part->HandMovementTargets.size() < 2) {
    Extensions::Error(*this, "Need at least 2 points for hint sequence");
    co_return;
  }
  co_await Seconds(delay);
  if (!part) co_return;
  const auto completed = [&part] { return !part || part->IsCompleted(); };
  const auto setHand = [this](const Color& colour) {
    if (tutorialHand) tutorialHand->SetColor(colour);
  };
  const Color opaque = Color::White();
  setHand(transparentColor);
  PlaceHand(part->HandMovementTargets.front());
  if (part->LineMask) part->LineMask->SetFillAmount(0);
  // The fade at the end of an earlier run leaves the line transparent, so its colour is put back
  // before each run.
  if (part->LineImage) part->LineImage->SetColor(part->LineColor);

  float elapsed = 0;
  float fraction = 0;
  while (!completed() && fraction < 1) {
    elapsed += Clock().deltaTime;
    fraction = elapsed / kFadeSeconds;
    setHand(Lerp(transparentColor, opaque, std::clamp(fraction, 0.0f, 1.0f)));
    co_await NextFrame();
  }
  setHand(opaque);

  // Completion is tested between segments only, so a segment already begun is drawn to its end.
  // The fade out below runs in either case.
  for (std::size_t i = 0; part && i + 1 < part->HandMovementTargets.size() && !completed(); ++i) {
    const Ref<Node> a = part->HandMovementTargets[i];
    const Ref<Node> b = part->HandMovementTargets[i + 1];
    elapsed = 0;
    do {
      elapsed += Clock().deltaTime;
      fraction = elapsed / kSegmentSeconds;
      if (tutorialHand && a && b)
        tutorialHand->node().SetWorldPosition(
            glm::mix(a->WorldPosition(), b->WorldPosition(), std::clamp(fraction, 0.0f, 1.0f)));
      if (part && part->LineMask) part->LineMask->SetFillAmount(fraction);
      co_await NextFrame();
    } while (fraction < 1);
    // The last frame usually overshoots, for example 0.52 s gives a fraction of 1.04, so hand and
    // mask are set to their exact end values here.
    PlaceHand(b);
    if (part && part->LineMask) part->LineMask->SetFillAmount(1);
    co_await Seconds(kPauseSeconds);
  }

  elapsed = 0;
  const Color lineColour = part ? part->LineColor : transparentColor;
  do {
    elapsed += Clock().deltaTime;
    fraction = std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
    setHand(Lerp(opaque, transparentColor, fraction));
    if (part && part->LineImage) part->LineImage->SetColor(Lerp(lineColour, transparentColor, fraction));
    co_await NextFrame();
  } while (elapsed / kFadeSeconds < 1);
}

TESSAREL_REGISTER(EmojiTutorialPart);
TESSAREL_REGISTER(EmojiTutorialController);

}  // namespace tessarel
