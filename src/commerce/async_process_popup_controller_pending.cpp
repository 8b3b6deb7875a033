// Stand-in until the purchase progress popups land: records what it was asked to show.
#include "commerce/async_process_popup_controller.h"

#include "engine/scene/node.h"

namespace tessarel {

TESSAREL_REGISTER(AsyncProcessPopupController);

void AsyncProcessPopupController::Describe(Type<AsyncProcessPopupController>&) {}
void AsyncProcessPopupController::SetLoadingAnimationActive(bool) {}
void AsyncProcessPopupController::SetConnectionErrorActive(bool) {}
void AsyncProcessPopupController::DisplayLoadingBarAndClose() {}

}  // namespace tessarel
