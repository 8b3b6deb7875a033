/*
 * Hears the input system's finger taps while enabled and passes on those that began within its
 * node, or wherever they began with `anywhere`.
 */
#include "engine/ui/widgets/tap_gesture.h"

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"

namespace tessarel::ui {

void TapGesture::Describe(Type<TapGesture>& type) {
  type.Field("anywhere", &TapGesture::anywhere);
  type.Field("onTap", &TapGesture::onTap);
}
TESSAREL_REGISTER(TapGesture);

void TapGesture::OnEnable() { scene().System<InputSystem>().onFingerTap.Add(this, &TapGesture::OnFingerTap); }

void TapGesture::OnDisable() { scene().System<InputSystem>().onFingerTap.Remove(this, &TapGesture::OnFingerTap); }

void TapGesture::OnFingerTap(const Finger& finger) {
  if (IsDestroying()) return;
  const Node* start = finger.startNode.Get();
  // A tap that began on no node has a null start and counts only with `anywhere`.
  if (!anywhere && !(start && (start == &node() || start->IsDescendantOf(node())))) return;
  tapped.Raise(finger);
  onTap.Invoke();
}

}  // namespace tessarel::ui
