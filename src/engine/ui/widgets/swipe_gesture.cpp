/*
 * Turns the input system's swipes into one Swipe form and reports those that pass. The component
 * listens to both swipe events while enabled; `fingers` decides at each event which of the two
 * handlers goes on to Report, where direction and area are checked before `swiped` and then
 * `onSwipe` go out.
 */
#include "engine/ui/widgets/swipe_gesture.h"

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"
#include "engine/ui/widgets/gesture_area.h"

namespace tessarel::ui {

namespace {

bool Passes(SwipeFilter filter, SwipeDirection direction) {
  switch (filter) {
    case SwipeFilter::Any:
      return true;
    case SwipeFilter::Up:
      return direction == SwipeDirection::Up;
    case SwipeFilter::Right:
      return direction == SwipeDirection::Right;
    case SwipeFilter::Down:
      return direction == SwipeDirection::Down;
    case SwipeFilter::Left:
      return direction == SwipeDirection::Left;
  }
  // Reached only by a value outside the enum, which lets nothing through.
  return false;
}

}  // namespace

void SwipeGesture::Describe(Type<SwipeGesture>& type) {
  type.Field("direction", &SwipeGesture::direction);
  type.Field("area", &SwipeGesture::area);
  type.Field("fingers", &SwipeGesture::fingers);
  type.Field("onSwipe", &SwipeGesture::onSwipe);
}
TESSAREL_REGISTER(SwipeGesture);

void SwipeGesture::OnEnable() {
  auto& input = scene().System<InputSystem>();
  input.onFingerSwipe.Add(this, &SwipeGesture::OnFingerSwipe);
  input.onMultiSwipe.Add(this, &SwipeGesture::OnMultiSwipe);
}

void SwipeGesture::OnDisable() {
  auto& input = scene().System<InputSystem>();
  input.onFingerSwipe.Remove(this, &SwipeGesture::OnFingerSwipe);
  input.onMultiSwipe.Remove(this, &SwipeGesture::OnMultiSwipe);
}

void SwipeGesture::OnFingerSwipe(const Finger& finger) {
  // Zero or a negative `fingers` counts as one.
  if (fingers <= 1) Report({finger.Direction(), finger.startPosition, finger.position, 1});
}

void SwipeGesture::OnMultiSwipe(const MultiSwipe& swipe) {
  // An exact match: set to 2, it ignores a swipe of three fingers.
  if (fingers > 1 && swipe.fingerCount == fingers)
    Report({swipe.Direction(), swipe.startCenter, swipe.endCenter, swipe.fingerCount});
}

void SwipeGesture::Report(const Swipe& swipe) {
  if (IsDestroying() || !Passes(direction, swipe.direction)) return;
  // Only the start is tested, so a swipe may end outside the rectangle.
  if (area && !OnRect(node(), swipe.start)) return;
  swiped.Raise(swipe);
  onSwipe.Invoke();
}

}  // namespace tessarel::ui
