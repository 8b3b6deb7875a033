/*
 * Follows one finger at a time from press to lift and starts a transition when the two make a tap.
 * OnUpdate keeps the finger's id, the press point and the hit result between frames. The collider
 * is looked up at the press alone, so the lift is judged by distance and not by what lies under
 * it. Disabling forgets a press in progress.
 */
#include "app/input/menu_button_click_listener.h"

#include <glm/geometric.hpp>

#include "engine/input/input_system.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_system_2d.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(MenuButtonClickListener);

void MenuButtonClickListener::Describe(Type<MenuButtonClickListener>& type) {
  type.Field("clickTranstions", &MenuButtonClickListener::clickTranstions);
  type.Operation("SetClickTransitions", &MenuButtonClickListener::SetClickTransitions);
  type.Operation("Click", &MenuButtonClickListener::Click);
}

void MenuButtonClickListener::Click() {
  if (clickTranstions) clickTranstions->Start();
}

bool MenuButtonClickListener::IsOverMenuButton(glm::vec2 point) const {
  // Screen points are world points on the canvas.
  const Collider2D* hit = scene().System<PhysicsSystem2D>().OverlapPoint(point);
  return hit && hit->node().Get<MenuButtonClickListener>();
}

void MenuButtonClickListener::OnUpdate() {
  const auto& fingers = scene().System<InputSystem>().fingers();
  for (const Finger& finger : fingers.all()) {
    if (finger.wentDown && !primary_) {
      // Taken even when the press misses, so other fingers are ignored until this one lifts.
      primary_ = finger.id;
      isOverUI = IsOverMenuButton(finger.position);
      if (isOverUI) touchPos = glm::vec3(finger.position, 0);
    }
    // Tested after the press in the same pass, so a finger that goes down and up within one frame
    // still taps.
    if (finger.wentUp && primary_ == finger.id) {
      primary_.reset();
      // After a missed press touchPos still holds an older point, so `near` counts only together
      // with isOverUI.
      const bool near = glm::length(finger.position - glm::vec2(touchPos)) < kTapSlop;
      if (near && isOverUI) Click();
      isOverUI = false;
    }
  }
}

void MenuButtonClickListener::OnDisable() {
  primary_.reset();
  isOverUI = false;
}

}  // namespace tessarel
