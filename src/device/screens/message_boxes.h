// The shared popups: the timed message box and placeholder, the embedded simple message, the no-connection box and
// the view that shows its buttons after a delay.
#pragma once

#include <string>
#include <string_view>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "core/screens/lerp_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// The look of a message box and of the placeholder shown for states without a screen: a panel that scales in and
/// out in 0.5 s, with an optional message text.
class PlaceHolderView final : public TweenView<> {
 public:
  static void Describe(Type<PlaceHolderView>& type);
  Ref<ui::Label> messageText;

 protected:
  void OnCreate() override;
  void AddHandlers() override {}
  void RemoveHandlers() override {}
  void TweenReset() override;
  std::shared_ptr<motion::Tween> TweenOpen() override;
  std::shared_ptr<motion::Tween> TweenClose() override;
};

/// A message (information in ink, a problem in coral) that closes itself 1 s of real time after it opened.
class MessageBoxController : public Controller<PlaceHolderView> {
 public:
  static void Describe(Type<MessageBoxController>& type);
  enum class Severity { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

  /// Ignored without a message text.
  void SetText(std::string_view message);
  void SetSeverity(Severity severity);

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override {}
  void Open() override;

 private:
  Routine CloseLater();
};

/// The screen for a state that has none yet: the same look and the same 1 s life.
class PlaceHolderController final : public MessageBoxController {};

/// A message popup that a screen embeds: its text (written in the active language's direction) and a close button.
class SimpleMessagePopupView final : public EmptyView<> {
 public:
  static void Describe(Type<SimpleMessagePopupView>& type);
  SimpleMessagePopupView();
  void SetMessage(std::string_view message);

  Ref<ui::Button> closeButton;
  Ref<ui::Label> messageText;
  Event<> OnClose;
};

class SimpleMessagePopupController final : public Controller<SimpleMessagePopupView> {
 public:
  static void Describe(Type<SimpleMessagePopupController>& type);
  void SetMessage(std::string_view message);
  void InvokeOnClose() { OnClose.Raise(); }
  void AddHandlers() override;

  Event<> OnClose;
};

/// "No connection": shown when a purchase or restore is tried offline; its exit button closes it.
class InternetConnectivityErrorMessageBoxView final : public BasePopupView<> {
 public:
  static void Describe(Type<InternetConnectivityErrorMessageBoxView>& type);
  InternetConnectivityErrorMessageBoxView();
  Ref<ui::Button> exitButton;
  Event<> OnExitClick;
};

/// Active only while open: opening activates its node, closing deactivates it once the close has ended.
class InternetConnectivityErrorMessageBoxController final : public Controller<InternetConnectivityErrorMessageBoxView> {
 public:
  static void Describe(Type<InternetConnectivityErrorMessageBoxController>& type);
  void AddHandlers() override;
  void Open() override;
  void Close() override;
};

/// Scales its content in `delay` seconds after it is told to open (no-thanks buttons that wait). A new Open replaces
/// the pending one; destroying the view cancels it.
class DelayedView final : public ScaledView<> {
 public:
  static void Describe(Type<DelayedView>& type);
  float delay = 3.0f;

  void Open() override { Open(delay); }
  void Open(float duration);

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}

 private:
  Routine OpenLater(float duration);
  RoutineHandle handle_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::MessageBoxController::Severity,
                    {tessarel::MessageBoxController::Severity::Error, "Error"},
                    {tessarel::MessageBoxController::Severity::Assert, "Assert"},
                    {tessarel::MessageBoxController::Severity::Warning, "Warning"},
                    {tessarel::MessageBoxController::Severity::Log, "Log"},
                    {tessarel::MessageBoxController::Severity::Exception, "Exception"});
