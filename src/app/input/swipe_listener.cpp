/*
 * Turns a swipe into a compass letter and the indexes of the areas it began in. SwipeListener
 * works out its canvas adjustments at start and listens to the input system only while enabled.
 * The letter comes from the whole movement since the press, the area from the start point alone.
 * MultiSwipeListener takes no part in this and starts its transitions when called.
 */
#include "app/input/swipe_listener.h"

#include <array>
#include <cmath>

#include "app/input/collision_listeners.h"
#include "core/ui/screen_location.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(SwipeListener);
TESSAREL_REGISTER(MultiSwipeListener);

char SwipeLetterOf(glm::vec2 movement) {
  // Zero has to be caught here, because atan2(0, 0) gives 0 and would read as 'N'.
  if (movement == glm::vec2(0) || std::isnan(movement.x) || std::isnan(movement.y)) return 'U';
  // Degrees clockwise from up: 0 up, 90 right.
  const float angle = std::atan2(movement.x, movement.y) * 57.29578f;
  constexpr std::array<std::pair<float, char>, 4> kCompass{{{0, 'N'}, {90, 'E'}, {180, 'S'}, {270, 'W'}}};
  for (const auto& [heading, letter] : kCompass) {
    // Wraps the difference into -180..180, since atan2 gives negative angles on the left side.
    // Straight left is -90: against 270 that is -360, which wraps to 0 and gives 'W'. An angle of
    // -170 against 180 is -350, which becomes 10 and gives 'S'.
    float difference = std::fmod(angle - heading, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    if (std::abs(difference) <= 45) return letter;
  }
  return 'U';
}

void SwipeListener::Describe(Type<SwipeListener>& type) { type.Field("SwipeAreas", &SwipeListener::SwipeAreas); }

void SwipeListener::OnStart() {
  // Copied once, so areas added to SwipeAreas after start are not looked at.
  SwipeAreaRects = SwipeAreas;
  const auto adjustments = ScreenLocationUtility::CalculateAdjustments(node());
  PositionAdjustment = adjustments.position;
  ScaleAdjustment = adjustments.scale;
}

void SwipeListener::OnEnable() {
  auto& input = scene().System<InputSystem>();
  // Has to be read before the next line overwrites it, as OnDisable puts this value back.
  previousTapThreshold = input.fingers().tapThreshold();
  input.fingers().SetTapThreshold(kSwipeTapThreshold);
  input.onFingerSwipe.Add(this, &SwipeListener::OnFingerSwipe);
}

void SwipeListener::OnDisable() {
  auto& input = scene().System<InputSystem>();
  input.fingers().SetTapThreshold(previousTapThreshold);
  input.onFingerSwipe.Remove(this, &SwipeListener::OnFingerSwipe);
}

void SwipeListener::OnFingerSwipe(const Finger& finger) {
  const char letter = SwipeLetterOf(finger.position - finger.startPosition);
  for (std::size_t i = 0; i < SwipeAreaRects.size(); ++i) {
    const Node* area = SwipeAreaRects[i].Get();
    // An empty entry is skipped but keeps its index, so the areas after it are still reported
    // under their own numbers.
    if (!area) continue;
    if (ScreenLocationUtility::IsInsideRect(*area, finger.startPosition, PositionAdjustment, ScaleAdjustment))
      OnFingerSwipeEvent.Raise(letter, static_cast<int>(i));
  }
}

void MultiSwipeListener::Describe(Type<MultiSwipeListener>& type) {
  type.Field("cellManager", &MultiSwipeListener::cellManager);
  type.Field("targetObject", &MultiSwipeListener::targetObject);
  type.Operation("OnMultiSwipe", &MultiSwipeListener::OnMultiSwipe);
}

void MultiSwipeListener::OnStart() {
  if (!cellManager) cellManager = LevelAt(node());
}

void MultiSwipeListener::OnMultiSwipe() {
  if (targetObject) StartTransitions(*targetObject);
}

}  // namespace tessarel
