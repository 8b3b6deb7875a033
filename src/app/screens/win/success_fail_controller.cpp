/*
 * Shows the overlay that ends a level, then hands control back to the caller after a delay. The
 * three set-ups choose panels, feedback, lock and duration, and all go through Show, which keeps
 * at most one Continue routine waiting. Continue then runs the caller's callback, unlocks the
 * background and closes the popup.
 */
#include "app/screens/win/success_fail_controller.h"

#include <algorithm>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/log.h"

namespace tessarel {

TESSAREL_REGISTER(WinFailView);
TESSAREL_REGISTER(SuccessFailController);
// All three states open the same controller; the set-up called afterwards, not the state, decides
// what is shown.
TESSAREL_SCREEN(GuiState::Fail, SuccessFailController, GuiOpening::Popup);
TESSAREL_SCREEN(GuiState::Success, SuccessFailController, GuiOpening::Popup);
TESSAREL_SCREEN(GuiState::Skip, SuccessFailController, GuiOpening::Popup);

namespace {

// Without an attached game runtime the sound is skipped, but the vibration is still requested.
void Feedback(std::string_view clip, VibrationType haptic) {
  if (GameRuntime::IsAttached()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
  }
  AudioManager::Vibrate(haptic);
}

void ShowPanel(const Ref<Node>& panel, bool shown) {
  if (!panel) return;
  panel->SetActive(shown);
  // The overlay is reused from level to level: its panel's entrance plays again from the start.
  if (auto* entrance = panel->Get<AnimatorComponent>(); entrance && shown) {
    entrance->SetDescription(entrance->description());
  }
}

}  // namespace

void WinFailView::Describe(Type<WinFailView>& type) {
  type.Base<BaseView<>>();
  type.Field("winPanel", &WinFailView::winPanel);
  type.Field("failPanel", &WinFailView::failPanel);
}

void SuccessFailController::Describe(Type<SuccessFailController>& type) { type.Base<Controller<WinFailView>>(); }

float SuccessFailController::SuccessTime(int successStaysForMs) {
  // A remote value of 1200 gives 1.2 s; 300, zero or a negative value gives the 0.5 s minimum.
  return std::max(minimumSuccessTimeInSec, static_cast<float>(successStaysForMs) / 1000.0f);
}

void SuccessFailController::SetWin(std::function<void()> callback) {
  ShowPanel(View() ? View()->winPanel : Ref<Node>(), true);
  ShowPanel(View() ? View()->failPanel : Ref<Node>(), false);
  Feedback(ClipNames::Success, VibrationType::Medium);
  Show(Ending::Win, std::move(callback), true, SuccessTime(RemoteConfigManager::AdmostConfig().successStaysFor));
}

void SuccessFailController::SetSkip(std::function<void()> callback) {
  ShowPanel(View() ? View()->winPanel : Ref<Node>(), false);
  ShowPanel(View() ? View()->failPanel : Ref<Node>(), false);
  Show(Ending::Skip, std::move(callback), true, skipTimeInSec);
}

void SuccessFailController::SetFail(std::function<void()> callback, bool blockInput) {
  if (IsPending() && (pending_ == Ending::Win || pending_ == Ending::Skip)) {
    Log(LogSeverity::Warning, "SuccessFailController: a failure after the level has ended is ignored.");
    return;
  }
  ShowPanel(View() ? View()->winPanel : Ref<Node>(), false);
  ShowPanel(View() ? View()->failPanel : Ref<Node>(), true);
  Feedback(ClipNames::Failure, VibrationType::Heavy);
  Show(Ending::Fail, std::move(callback), blockInput, failTimeInSec);
}

void SuccessFailController::Show(Ending ending, std::function<void()> callback, bool lock, float seconds) {
  if (WinFailView* view = View()) view->BgLock(lock);
  // The earlier routine must stop before its handle is overwritten, or its callback would still
  // run and close the overlay under the new ending.
  handle.Stop();
  pending_ = ending;
  handle = Run(Continue(std::move(callback), seconds));
}

Routine SuccessFailController::Continue(std::function<void()> callback, float seconds) {
  co_await Seconds(seconds);
  // Cleared before the callback, so that a failure set up from inside it is not ignored as coming
  // after a win or skip.
  pending_ = Ending::None;
  if (callback) callback();
  // The lock is lifted only after the callback, so the background stays blocked while it runs.
  if (WinFailView* view = View()) view->BgLock(false);
  Close();
}

void SuccessFailController::CloseInManager() { UIManager::Finish(*this); }

}  // namespace tessarel
