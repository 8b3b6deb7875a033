/*
 * Shows and hides the popups that accompany a purchase. The overlay runs its own time-out routine,
 * and its owner passes in a callback that leads back to closing the overlay. A brief display uses
 * the same open and close path with a one-second routine on top. Each of the two routines has a
 * handle that is stopped before a new run starts, so at most one of each is pending.
 */
#include "commerce/async_process_popup_controller.h"

#include "device/screens/message_boxes.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(LoadingIAPView);
TESSAREL_REGISTER(LoadingIAPController);
TESSAREL_REGISTER(AsyncProcessPopupController);

void LoadingIAPView::Describe(Type<LoadingIAPView>& type) { type.Base<BaseView<>>(); }

void LoadingIAPController::Describe(Type<LoadingIAPController>& type) { type.Base<Controller<LoadingIAPView>>(); }

void LoadingIAPController::Open(std::function<void()> timeoutCallback, float delay) {
  OnTimeout = std::move(timeoutCallback);
  // The old wait must end before the new one starts, or it would close the reopened overlay too
  // early. The node is activated before the routine runs because TimeOut acts only on an active
  // node.
  handle.Stop();
  node().SetActive(true);
  handle = Run(TimeOut(delay));
  Controller::Open();
}

void LoadingIAPController::Close() {
  handle.Stop();
  Controller::Close();
  node().SetActive(false);
}

bool LoadingIAPController::IsShown() const { return node().IsActiveInHierarchy(); }

Routine LoadingIAPController::TimeOut(float delay) {
  co_await Seconds(delay);
  // Invoked as the last step, since the callback set by the popup controller ends in Close, which
  // stops this routine's own handle.
  if (node().activeSelf() && OnTimeout) OnTimeout();
}

void AsyncProcessPopupController::Describe(Type<AsyncProcessPopupController>& type) {
  type.Field("loadingIap", &AsyncProcessPopupController::loadingIap);
  type.Field("connectionError", &AsyncProcessPopupController::connectionError);
}

void AsyncProcessPopupController::SetLoadingAnimationActive(bool isActive) {
  if (!loadingIap) return;
  if (isActive)
    loadingIap->Open(
        [self = Ref<AsyncProcessPopupController>(this)] {
          // The lambda holds a Ref instead of a bare pointer, so a controller that is gone when
          // the time-out fires is simply skipped.
          if (self) self->OnPurchaseTimeout();
        },
        PurchaseTimeout);
  else
    loadingIap->Close();
}

void AsyncProcessPopupController::SetConnectionErrorActive(bool isActive) {
  if (!connectionError) return;
  if (isActive)
    connectionError->Open();
  else
    connectionError->Close();
}

void AsyncProcessPopupController::DisplayLoadingBarAndClose() {
  // Cancels the hide still pending from an earlier call. A second call 0.6 s after the first thus
  // hides the overlay at 1.6 s and not at 1 s.
  brief_.Stop();
  brief_ = Run(ShowBriefly());
}

Routine AsyncProcessPopupController::ShowBriefly() {
  SetLoadingAnimationActive(true);
  co_await Seconds(1);
  SetLoadingAnimationActive(false);
}

}  // namespace tessarel
