#include "engine/ui/widgets/pinch_scale.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"
#include "engine/ui/widgets/gesture_area.h"

namespace tessarel::ui {

void PinchScale::Describe(Type<PinchScale>& type) {
  type.Field("minScale", &PinchScale::minScale);
  type.Field("maxScale", &PinchScale::maxScale);
  type.Field("anywhere", &PinchScale::anywhere);
  type.Field("onScaled", &PinchScale::onScaled);
}
TESSAREL_REGISTER(PinchScale);

void PinchScale::OnEnable() { scene().System<InputSystem>().onPinch.Add(this, &PinchScale::OnPinch); }

void PinchScale::OnDisable() { scene().System<InputSystem>().onPinch.Remove(this, &PinchScale::OnPinch); }

void PinchScale::OnPinch(const FrameGesture& gesture) {
  if (IsDestroying() || !(anywhere || OnRect(node(), gesture.center))) return;
  const glm::vec3 scale = node().localScale();
  // A node shrunk to nothing has no size to pinch back from.
  if (scale.x == 0) return;
  const float wanted = std::max(minScale, std::min(scale.x * gesture.scale, maxScale));
  if (wanted == scale.x) return;
  // Through the ratio, so that a uniform scale stays exactly uniform.
  node().SetLocalScale({wanted, wanted * (scale.y / scale.x), scale.z});
  scaled.Raise(wanted);
  onScaled.Invoke();
}

}  // namespace tessarel::ui
