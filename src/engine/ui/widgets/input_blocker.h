// A sheet that swallows touches: behind a popup, or over the whole screen while input is locked.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Catches every touch on its rectangle, which it stretches over its parent's when created (`stretch`), whatever
/// graphic is drawn there, however faint. Nothing below it and none of its parents hear those touches: presses,
/// clicks and drags end here. A tap on it raises `tapped` and calls `onTap` (a popup's background that closes it).
/// Fingers still count, for gestures anywhere on the screen.
///
/// It blocks while its node is active and it is enabled; `raycastTarget` off lets touches through.
class InputBlocker final : public RaycastTarget,
                           public PointerDownHandler,
                           public PointerClickHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler {
 public:
  /// Templates may set stretch and onTap (and the target's switches).
  static void Describe(Type<InputBlocker>& type);

  bool stretch = true;
  Event<> tapped;
  Bindings onTap;

  void OnPointerDown(const PointerEvent&) override {}
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  void OnCreate() override;
};

}  // namespace tessarel::ui
