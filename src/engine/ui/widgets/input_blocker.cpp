/*
 * Makes its node a touch-catching rectangle on creation and reports clicks, first to code, then to
 * bindings.
 */
#include "engine/ui/widgets/input_blocker.h"

#include "engine/scene/fields.h"

namespace tessarel::ui {

void InputBlocker::Describe(Type<InputBlocker>& type) {
  type.Base<RaycastTarget>();
  type.Field("stretch", &InputBlocker::stretch);
  type.Field("onTap", &InputBlocker::onTap);
}
TESSAREL_REGISTER(InputBlocker);

void InputBlocker::OnCreate() {
  // Comes first, so that Stretch has a rectangle to work on.
  node().MakeRect();
  if (stretch) node().Stretch();
}

void InputBlocker::OnPointerClick(const PointerEvent&) {
  tapped.Raise();
  onTap.Invoke();
}

}  // namespace tessarel::ui
