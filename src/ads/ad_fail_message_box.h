// The popup behind a rewarded request: opened unseen while the request waits for a video, shown with the "no video
// available" message only when the request fails, and closed unseen when a video plays.
#pragma once

#include "core/screens/controller.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
}

class AdFailMessageBoxView final : public BasePopupView<> {
 public:
  static void Describe(Type<AdFailMessageBoxView>& type);
  AdFailMessageBoxView();

  Ref<ui::Button> exitButton;
  /// Lets the opening go ahead; false while the request waits.
  bool IsPromptActive = false;
  Event<> OnExitClick;

 protected:
  /// Holds the opening back until the prompt is active, checking every 0.1 s.
  void InitiateOpen() override;

 private:
  Routine WaitForReady();
  RoutineHandle handle_;
};

class AdFailMessageBoxController final : public Controller<AdFailMessageBoxView> {
 public:
  static void Describe(Type<AdFailMessageBoxController>& type);

  /// true: the popup shows its message; false: it closes (before it was seen, when it was waiting).
  void SetIsAdFailed(bool failed);
  /// Clears the prompt, so a popup opened for a new request stays unseen while it waits.
  void ResetPrompt();
  void Exit();

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;
};

}  // namespace tessarel
