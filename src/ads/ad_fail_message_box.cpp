/*
 * Keeps the popup waiting in a polling routine until its controller decides: a failed request sets
 * the flag that lets it appear, any other outcome finishes the screen, and so does a tap on exit.
 */
#include "ads/ad_fail_message_box.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(AdFailMessageBoxView);
TESSAREL_REGISTER(AdFailMessageBoxController);
// Destroyed when it closes: a later request gets a fresh popup.
TESSAREL_SCREEN(GuiState::VideoAdWaiting, AdFailMessageBoxController, GuiOpening::PopupUnmount);

void AdFailMessageBoxView::Describe(Type<AdFailMessageBoxView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("exitButton", &AdFailMessageBoxView::exitButton);
}

AdFailMessageBoxView::AdFailMessageBoxView() { RelayTaps(exitButton, OnExitClick); }

void AdFailMessageBoxView::InitiateOpen() { handle_ = Run(WaitForReady()); }

Routine AdFailMessageBoxView::WaitForReady() {
  while (!IsPromptActive) co_await RealSeconds(0.1);
  // Names the base explicitly: a plain InitiateOpen call would reach the override and start
  // another wait.
  BasePopupView<>::InitiateOpen();
}

void AdFailMessageBoxController::Describe(Type<AdFailMessageBoxController>& type) {
  type.Base<Controller<AdFailMessageBoxView>>();
}

void AdFailMessageBoxController::AddHandlers() {
  if (View()) View()->OnExitClick.Add(this, &AdFailMessageBoxController::Exit);
}

void AdFailMessageBoxController::SetIsAdFailed(bool failed) {
  if (!failed) {
    Exit();
    return;
  }
  // Only sets the flag; WaitForReady notices it at its next check, so the popup can open slightly
  // later.
  if (View()) View()->IsPromptActive = true;
}

void AdFailMessageBoxController::ResetPrompt() {
  if (View()) View()->IsPromptActive = false;
}

void AdFailMessageBoxController::Exit() { UIManager::Finish(*this); }

}  // namespace tessarel
