// Buttons: a touch that is lifted over the button clicks it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// A button on its node's rectangle (a graphic or a RaycastTarget there catches the touches).
///
/// A click is a finger pressed on the button and lifted over it while the button is interactable and enabled: it raises
/// `clicked`, calls the `onClick` bindings and announces the `clickSound`. While a pressing finger is over it, the
/// button is down: a RoundedBox on its node lowers its face onto its lip, and the `content` node (the label, or a
/// face of its own over a lip drawn below it) sits `dip` points lower; both come back up when the finger leaves or
/// lifts. Every finger is its own press: two fingers on two buttons hold
/// both, and a second finger on one button keeps it down until the last one lifts.
///
/// A button that is not interactable still catches its touches (nothing below it is touched) but does nothing.
class Button final : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
 public:
  /// Templates may set interactable, onClick, onPress, content, dip and clickSound, and bind SetInteractable(bool).
  static void Describe(Type<Button>& type);

  bool interactable() const { return interactable_; }
  /// Turning it off releases a press in progress: the content comes up and that press will not click.
  void SetInteractable(bool interactable);
  /// Whether a finger holds it down now.
  bool IsPressed() const { return !presses_.empty(); }
  /// Whether its content is lowered now.
  bool IsDipped() const { return dipped_; }

  /// Called with every click, before the bindings.
  Event<> clicked;
  Bindings onClick;
  /// Called as each finger presses it down while it is interactable (a hold starts here; its click comes at the lift).
  Bindings onPress;
  /// The node that sinks while pressed; none leaves the look to the graphics.
  Ref<Node> content;
  /// How far the content sinks, in points.
  float dip = 12;
  /// The name of the sound a click makes; empty for none.
  std::string clickSound;

  /// Every click with a sound raises this with the sound's name; the audio layer subscribes with its life token.
  static Event<const std::string&>& ClickSounds();

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  struct Press {
    int fingerId = 0;
    bool over = true;
  };
  Press* FindPress(int fingerId);
  void ReleaseAll();
  void UpdateDip();

  bool interactable_ = true;
  std::vector<Press> presses_;
  std::optional<int> liftedPress_;  // the finger whose lift may click next
  bool dipped_ = false;
  float dippedBy_ = 0;  // what was taken off the content, so that changing `dip` meanwhile still restores it
};

}  // namespace tessarel::ui
