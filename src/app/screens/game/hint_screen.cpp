/*
 * Reads the current level's hint kind, shows the hint text in a popup and runs a timed side offer
 * that pays hints for a rewarded video. The popup takes its text from the level manager on start
 * and passes it through its model, whose change callback fills the label. For the side offer, the
 * controller decides by a stored flag and a random draw, waits, then opens the view; the view's
 * routines slide, count down and close. They share isCloseCommandGiven, which FinishClose raises
 * and the countdown polls.
 */
#include "app/screens/game/hint_screen.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/layout/layout_helpers.h"
#include "app/screens/game/play_context.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "device/localization/right_to_left_text.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(HintView);
TESSAREL_REGISTER(HintController);
TESSAREL_REGISTER(HintRewardSideButtonView);
TESSAREL_REGISTER(HintRewardSideButtonController);
TESSAREL_SCREEN(GuiState::Hint, HintController, GuiOpening::Push, true);

// --- hint kinds
// -------------------------------------------------------------------------------------------------------

bool HintModel::IsTutorialLevel() { return play::CurrentHintType() == HintType::DrawOneTutorial; }

bool HintModel::IsSpecialHint() {
  // Without a running level manager the kind is HintType::Default.
  const HintType type = play::CurrentHintType();
  return type == HintType::DrawOne || type == HintType::Puzzle || type == HintType::Hidden;
}

bool HintModel::IsSpecialHintWithOneCostPerLevel() { return play::CurrentHintType() == HintType::Emoji; }

// --- hint popup
// -------------------------------------------------------------------------------------------------------

void HintView::Describe(Type<HintView>& type) {
  type.Base<BaseView<>>();
  type.Field("bgImageButton", &HintView::bgImageButton);
  type.Field("exitButton", &HintView::exitButton);
  type.Field("hintText", &HintView::hintText);
  type.Field("hintCard", &HintView::hintCard);
}

HintView::HintView() {
  RelayTaps(exitButton, OnExitButtonClick);
  RelayTaps(bgImageButton, OnBgImageClick);
}

void HintController::Describe(Type<HintController>& type) { type.Base<Controller<HintView>>(); }

void HintController::AddHandlers() {
  // The text reaches the label through this subscription: OnStart sets the model value and OnHint
  // writes it out.
  Model().Subscribe(HintModel::Hint, BaseModel::ModelCallback(this, &HintController::OnHint));
  if (HintView* view = View()) {
    view->OnBgImageClick.Add(this, &HintController::CloseHint);
    view->OnExitButtonClick.Add(this, &HintController::CloseHint);
  }
  // Every hint shown is a fresh copy: finishing the screen unmounts it.
  SetToUnmountOnClose = true;
}

void HintController::OnStart() {
  if (LevelManager* levels = play::Levels()) Model().Set(HintModel::Hint, levels->GetHint(true));
}

void HintController::OnHint(bool, const ModelValue& value) {
  HintView* view = View();
  if (!view) return;
  // The text is set before the card is laid out, because the card is as tall as its contents; the
  // other order would measure the previous text.
  if (view->hintText) UtilityExtensions::CheckAndFixRTL(*view->hintText, value.As<std::string>());
  if (view->hintCard) view->hintCard->PlaceSubContents();
}

void HintController::CloseHint() { UIManager::Finish(*this); }

// --- side button: view
// ------------------------------------------------------------------------------------------------

namespace {
// Any state other than None, a popup's included, holds back the offer's slide-in and its
// countdown.
bool ScreenStandsOverGame() { return UIManager::CurrentState() != GuiState::None; }
}  // namespace

void HintRewardSideButtonView::Describe(Type<HintRewardSideButtonView>& type) {
  type.Base<BaseView<>>();
  type.Field("anchoredStartPosition", &HintRewardSideButtonView::anchoredStartPosition);
  type.Field("anchoredEndPosition", &HintRewardSideButtonView::anchoredEndPosition);
  type.Field("bar", &HintRewardSideButtonView::bar);
  type.Field("claimButton", &HintRewardSideButtonView::claimButton);
}

HintRewardSideButtonView::HintRewardSideButtonView() { RelayTaps(claimButton, OnClaimButtonClick); }

void HintRewardSideButtonView::PlaceContent(glm::vec2 position) {
  if (ContentRoot) ContentRoot->SetAnchoredPosition(position);
}

void HintRewardSideButtonView::InitiateOpen() {
  OnOpenBegin.Raise();
  // Both routines move the same content, so a close still under way is stopped first; stopping an
  // earlier open keeps it to one countdown at a time.
  closeHandle.Stop();
  initiateHandle.Stop();
  initiateHandle = Run(OpenSequence());
}

// Slides the content in over half a second, then empties the bar in 20 steps of 10 / 20 = 0.5 s
// and closes when the time is up. While a screen stands on top, the slide loop skips its time
// update and so holds its place.
Routine HintRewardSideButtonView::OpenSequence() {
  if (claimButton) claimButton->SetInteractable(true);
  // FinishClose leaves the flag raised, so it must be cleared here, or a reopened offer would end
  // at the first step of its countdown.
  isCloseCommandGiven = false;
  if (bar) bar->SetFillAmount(1);
  for (float t = 0;;) {
    // The offer waits while any screen or popup stands over the game.
    if (ScreenStandsOverGame()) {
      co_await NextFrame();
      continue;
    }
    // At t = 0.25 the fraction is 0.5, halfway in; the clamp keeps a long frame from overshooting
    // the end position.
    const float fraction = std::clamp(t / 0.5f, 0.0f, 1.0f);
    PlaceContent(anchoredStartPosition + (anchoredEndPosition - anchoredStartPosition) * fraction);
    if (fraction >= 1) break;
    co_await NextFrame();
    t += Clock().deltaTime;
  }
  PlaceContent(anchoredEndPosition);
  OnOpenComplete();
  float amount = 1;
  // Each step takes 0.05 off the bar, so after five steps it shows 0.75 with 2.5 s counted.
  // Screens on top are looked for between steps; a step already begun runs out its half second.
  for (int step = 0; step < 20; ++step) {
    while (ScreenStandsOverGame() && !isCloseCommandGiven) co_await NextFrame();
    if (isCloseCommandGiven) co_return;
    amount -= 1.0f / 20;
    co_await Seconds(OFFER_DURATION / 20);
    // Asked again because a close may have finished during the wait; the bar is then left as it
    // is.
    if (isCloseCommandGiven) co_return;
    if (bar) bar->SetFillAmount(amount);
  }
  if (!isCloseCommandGiven) Close();
}

void HintRewardSideButtonView::InitiateClose() {
  OnCloseBegin.Raise();
  // On an inactive node the slide is skipped and the closed state is set at once, so
  // OnCloseComplete is still reached.
  if (!node().IsActiveInHierarchy()) {
    FinishClose();
    return;
  }
  closeHandle.Stop();
  closeHandle = Run(CloseSequence());
}

// Retraces the slide-in over half a second, without pausing for screens on top. The button is
// disabled first so that the offer takes no new taps while it leaves.
Routine HintRewardSideButtonView::CloseSequence() {
  if (claimButton) claimButton->SetInteractable(false);
  for (float t = 0;;) {
    const float fraction = std::clamp(t / 0.5f, 0.0f, 1.0f);
    PlaceContent(anchoredEndPosition + (anchoredStartPosition - anchoredEndPosition) * fraction);
    if (fraction >= 1) break;
    co_await NextFrame();
    t += Clock().deltaTime;
  }
  FinishClose();
}

// The common end of the animated and the immediate close. Raising the flag is what ends a
// countdown still waiting in OpenSequence, as closing does not stop that routine's handle.
void HintRewardSideButtonView::FinishClose() {
  PlaceContent(anchoredStartPosition);
  isCloseCommandGiven = true;
  OnCloseComplete();
}

// Puts the content back without a slide and without OnCloseComplete. Both routines are stopped
// before the content is placed, or the next frame of a slide would move it again.
void HintRewardSideButtonView::InitiateReset() {
  initiateHandle.Stop();
  closeHandle.Stop();
  PlaceContent(anchoredStartPosition);
}

// --- side button: controller
// ------------------------------------------------------------------------------------------

void HintRewardSideButtonController::Describe(Type<HintRewardSideButtonController>& type) {
  type.Base<Controller<HintRewardSideButtonView>>();
}

void HintRewardSideButtonController::AddHandlers() {
  if (View()) View()->OnClaimButtonClick.Add(this, &HintRewardSideButtonController::Claim);
}

void HintRewardSideButtonController::ResetController() {
  // Stopped before the base reset, or the delay could run out afterwards and open the button
  // again.
  handle.Stop();
  Controller::ResetController();
}

// Passes over a level that follows one with an offer: for level 8 the key read ends in 7, so an
// appearance at level 7 rules out the next one. After that the draw decides: 25 lets the offer
// through, 26 drops it.
void HintRewardSideButtonController::Initialize(int levelNo) {
  const bool shownBefore =
      AppStorage::IsAttached() &&
      PreferencesExt::GetBool(AppStorage::preferences(),
                              std::string(PlayerPrefKeyExtraHint) + std::to_string(levelNo - 1), false);
  if (shownBefore || GlobalRandom().Range(0, 100) > 25) return;
  Extensions::Info(*this, "Side Hint Sequence Has been started");
  handle.Stop();
  handle = Run(Appear(levelNo));
}

Routine HintRewardSideButtonController::Appear(int levelNo) {
  co_await Seconds(INITIAL_DELAY);
  if (AppStorage::IsAttached()) {
    // The flag is stored after the delay, not when the offer is scheduled, so an appearance
    // cancelled within the first 10 s does not count against the next level.
    PreferencesExt::SetBool(AppStorage::preferences(), std::string(PlayerPrefKeyExtraHint) + std::to_string(levelNo),
                            true);
  }
  Extensions::Info(*this, "Side Hint Button appeared.");
  Open();
}

// The video may end after this controller is gone, so the callback holds a weak reference to the
// life token and returns before touching the controller once that has expired. OnHintUpdate comes
// last, so that a listener reading the profile finds the hints already added. A failed video
// changes nothing here.
void HintRewardSideButtonController::Claim() {
  play::WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (life.expired()) return;
        if (GameRuntime::IsAttached()) {
          ProfileManager* profile = ProfileManager::Instance();
          if (profile && profile->IsReady()) profile->AddHint(REWARDED_ADS_HINT_SIDE_BUTTONS);
        }
        Close();
        OnHintUpdate.Raise();
      },
      [] {}, RwType::X2Hint);
}

}  // namespace tessarel
