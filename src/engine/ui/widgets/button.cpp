/*
 * Keeps one record per pressing finger and derives the lowered look from those records. Pointer
 * events change the list, then UpdateDip compares it with the look shown and moves the content
 * only on a change. A click needs two steps in order: the lift notes its finger, and the click
 * that follows must name the same one.
 */
#include "engine/ui/widgets/button.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/rounded_box.h"

namespace tessarel::ui {

void Button::Describe(Type<Button>& type) {
  type.Field("interactable", &Button::interactable_);
  type.Field("onClick", &Button::onClick);
  type.Field("onPress", &Button::onPress);
  type.Field("content", &Button::content);
  type.Field("dip", &Button::dip);
  type.Field("clickSound", &Button::clickSound);
  type.Operation("SetInteractable", &Button::SetInteractable);
}
TESSAREL_REGISTER(Button);

Event<const std::string&>& Button::ClickSounds() {
  static Event<const std::string&> sounds;
  return sounds;
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Also forgets a lift still waiting for its click, so that click does nothing.
  if (!interactable) ReleaseAll();
}

Button::Press* Button::FindPress(int fingerId) {
  const auto it =
      std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
  return it == presses_.end() ? nullptr : &*it;
}

void Button::OnPointerDown(const PointerEvent& event) {
  if (!interactable_ || FindPress(event.fingerId)) return;
  // Recorded before the bindings run, so one that turns the button off also clears this press.
  presses_.push_back({event.fingerId, true});
  UpdateDip();
  onPress.Invoke();
}

void Button::OnPointerEnter(const PointerEvent& event) {
  if (Press* press = FindPress(event.fingerId)) press->over = true;
  UpdateDip();
}

void Button::OnPointerExit(const PointerEvent& event) {
  if (Press* press = FindPress(event.fingerId)) press->over = false;
  UpdateDip();
}

void Button::OnPointerUp(const PointerEvent& event) {
  // The click, if any, comes right after this, for the same lift.
  liftedPress_.reset();
  if (!FindPress(event.fingerId)) return;
  std::erase_if(presses_, [&](const Press& p) { return p.fingerId == event.fingerId; });
  liftedPress_ = event.fingerId;
  UpdateDip();
}

void Button::OnPointerClick(const PointerEvent& event) {
  // An empty optional equals no finger, so a click without a recorded press stops here.
  if (liftedPress_ != event.fingerId) return;
  liftedPress_.reset();
  if (!interactable_ || IsDestroying()) return;
  clicked.Raise();
  onClick.Invoke();
  if (!clickSound.empty()) ClickSounds().Raise(clickSound);
}

void Button::OnDisable() { ReleaseAll(); }

void Button::ReleaseAll() {
  presses_.clear();
  liftedPress_.reset();
  UpdateDip();
}

void Button::UpdateDip() {
  const bool down = std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return p.over; });
  // Without this check a second finger would lower the content again.
  if (down == dipped_) return;
  dipped_ = down;
  if (auto* box = node().Get<RoundedBox>()) box->SetPressed(down);
  Node* face = content.Get();
  if (!face) {
    dippedBy_ = 0;
    return;
  }
  glm::vec3 position = face->localPosition();
  if (down) {
    dippedBy_ = dip;
    position.y -= dip;
  } else {
    // Adds back the amount taken, not the current dip: content at 50 lowered by 12 sits at 38 and
    // returns to 50 even if dip is now 20.
    position.y += dippedBy_;
  }
  face->SetLocalPosition(position);
}

}  // namespace tessarel::ui
