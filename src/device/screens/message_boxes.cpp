/*
 * Runs the small popups: a view scales its content or relays taps, and its controller fills in
 * text and decides when it closes. A message box starts a one-second timer as it opens, while the
 * other popups wait for a tap. Messages go through CheckAndFixRTL before they reach a label.
 * PlaceHolderView holds the background lock from the start of its opening until its close has
 * ended, so both ends of that pair must stay matched.
 */
#include "device/screens/message_boxes.h"

#include "app/gui/screen_table.h"
#include "device/localization/right_to_left_text.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(PlaceHolderView);
TESSAREL_REGISTER(MessageBoxController);
TESSAREL_REGISTER(PlaceHolderController);
TESSAREL_REGISTER(SimpleMessagePopupView);
TESSAREL_REGISTER(SimpleMessagePopupController);
TESSAREL_REGISTER(InternetConnectivityErrorMessageBoxView);
TESSAREL_REGISTER(InternetConnectivityErrorMessageBoxController);
TESSAREL_REGISTER(DelayedView);
TESSAREL_SCREEN(GuiState::Message, MessageBoxController, GuiOpening::PopupUnmount);
TESSAREL_SCREEN(GuiState::Error, MessageBoxController, GuiOpening::PopupUnmount);
TESSAREL_SCREEN(GuiState::Missing, PlaceHolderController, GuiOpening::PopupUnmount);

// BasePopupView<> is a full specialisation, so its member is an ordinary function, defined once
// here without a template<> prefix.
void BasePopupView<>::Describe(Type<BasePopupView>& type) {
  type.Base<BaseView<>>();
  type.Field("_duration", &BasePopupView::_duration);
}

void PlaceHolderView::Describe(Type<PlaceHolderView>& type) {
  type.Base<BaseView<>>();
  type.Field("messageText", &PlaceHolderView::messageText);
}

void PlaceHolderView::TweenReset() {
  if (ContentRoot) ContentRoot->SetLocalScale(glm::vec3(0));
}

// The lock is taken even without a ContentRoot; in that case there is no tween to return.
std::shared_ptr<motion::Tween> PlaceHolderView::TweenOpen() {
  BgLock(true);
  return ContentRoot ? tween::Scale(*ContentRoot, glm::vec3(1), 0.5f) : nullptr;
}

std::shared_ptr<motion::Tween> PlaceHolderView::TweenClose() {
  return ContentRoot ? tween::Scale(*ContentRoot, glm::vec3(0), 0.5f) : nullptr;
}

void PlaceHolderView::OnCreate() {
  TweenView::OnCreate();
  // Unlocking waits for the close to end, so the screens below stay locked while the panel is
  // still shrinking.
  OnCloseEnd.Add(LifeToken(), [this] { BgLock(false); });
}

void MessageBoxController::Describe(Type<MessageBoxController>& type) { type.Base<Controller<PlaceHolderView>>(); }

void MessageBoxController::SetText(std::string_view message) {
  if (View() && View()->messageText) UtilityExtensions::CheckAndFixRTL(*View()->messageText, message);
}

// Log alone gives ink; Error, Assert, Warning and Exception all give coral.
void MessageBoxController::SetSeverity(Severity severity) {
  if (!View() || !View()->messageText) return;
  // Ink for information, coral for problems: the house palette's readable pair on the paper panel.
  const Color colour = severity == Severity::Log ? Color{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1}
                                                 : Color{0xF2 / 255.0f, 0x54 / 255.0f, 0x5B / 255.0f, 1};
  View()->messageText->SetColor(colour);
}

void MessageBoxController::Open() {
  Controller::Open();
  // The second counts from the start of the opening: the panel grows until 0.5 s, rests until 1.0
  // s, then shrinks until about 1.5 s.
  Run(CloseLater());
}

Routine MessageBoxController::CloseLater() {
  co_await RealSeconds(1.0);
  Close();
}

void SimpleMessagePopupView::Describe(Type<SimpleMessagePopupView>& type) {
  type.Base<BaseView<>>();
  type.Field("closeButton", &SimpleMessagePopupView::closeButton);
  type.Field("messageText", &SimpleMessagePopupView::messageText);
}

SimpleMessagePopupView::SimpleMessagePopupView() { RelayTaps(closeButton, OnClose); }

void SimpleMessagePopupView::SetMessage(std::string_view message) {
  if (messageText) UtilityExtensions::CheckAndFixRTL(*messageText, message);
}

void SimpleMessagePopupController::Describe(Type<SimpleMessagePopupController>& type) {
  type.Base<Controller<SimpleMessagePopupView>>();
  type.Operation("InvokeOnClose", &SimpleMessagePopupController::InvokeOnClose);
}

void SimpleMessagePopupController::SetMessage(std::string_view message) {
  if (View()) View()->SetMessage(message);
}

// Passes the view's close tap on to the controller's own OnClose. Nothing here closes the popup,
// so the embedding screen has to listen and do it.
void SimpleMessagePopupController::AddHandlers() {
  if (View()) View()->OnClose.Add(this, &SimpleMessagePopupController::InvokeOnClose);
}

void InternetConnectivityErrorMessageBoxView::Describe(Type<InternetConnectivityErrorMessageBoxView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("exitButton", &InternetConnectivityErrorMessageBoxView::exitButton);
}

InternetConnectivityErrorMessageBoxView::InternetConnectivityErrorMessageBoxView() {
  RelayTaps(exitButton, OnExitClick);
}

void InternetConnectivityErrorMessageBoxController::Describe(
    Type<InternetConnectivityErrorMessageBoxController>& type) {
  type.Base<Controller<InternetConnectivityErrorMessageBoxView>>();
}

void InternetConnectivityErrorMessageBoxController::AddHandlers() {
  if (View()) View()->OnExitClick.Add(LifeToken(), [this] { Close(); });
}

void InternetConnectivityErrorMessageBoxController::Open() {
  node().SetActive(true);
  Controller::Open();
}

void InternetConnectivityErrorMessageBoxController::Close() {
  auto* view = View();
  // A view that is absent or not open has no closing animation to wait for, so the node is
  // switched off at once.
  if (!view || !view->IsOpen()) {
    Controller::Close();
    node().SetActive(false);
    return;
  }
  // Added before the close starts, so that a close ending within the call is still heard. The node
  // stays active until then, which lets the animation play out.
  view->OnCloseEnd.Add(LifeToken(), [this] { node().SetActive(false); });
  Controller::Close();
}

void DelayedView::Describe(Type<DelayedView>& type) {
  type.Base<LerpView<>>();
  type.Field("delay", &DelayedView::delay);
}

void DelayedView::Open(float duration) {
  // Stopping the pending wait first means that two quick calls open the view once, timed from the
  // later call.
  handle_.Stop();
  handle_ = Run(OpenLater(duration));
}

Routine DelayedView::OpenLater(float duration) {
  co_await Seconds(duration);
  // The qualified call goes straight to the base; a plain Open() would come back to DelayedView
  // and start another wait.
  ScaledView<>::Open();
}

}  // namespace tessarel
