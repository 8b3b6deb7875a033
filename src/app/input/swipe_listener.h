// Swipes in areas of the screen, reported to the level by compass letter and area.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/input/fingers.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace tessarel {

/// The compass letter of a movement (y up): 'N', 'E', 'S' or 'W' for the nearest of up, right, down and left, within
/// 45 degrees either side (so exact diagonals go to the first of the two in that order); 'U' for a movement with no
/// direction.
char SwipeLetterOf(glm::vec2 movement);

/// Reports every one-finger swipe that starts inside one of its `SwipeAreas`: once per area that contains the start,
/// in area order, with the swipe's letter and the area's index. Areas are placed in the canvas's units, so a
/// listener below a scaled or moved canvas still finds them under the finger.
///
/// While enabled it lets a press last up to a second and still count as a swipe; the previous limit comes back when
/// it is disabled.
class SwipeListener final : public Component {
 public:
  static void Describe(Type<SwipeListener>& type);

  /// The finger's swipe: raises OnFingerSwipeEvent for every area the swipe began in.
  void OnFingerSwipe(const Finger& finger);

  std::vector<Ref<Node>> SwipeAreas;
  /// The rectangles of the areas, taken at start.
  std::vector<Ref<Node>> SwipeAreaRects;
  glm::vec2 PositionAdjustment{0};
  glm::vec2 ScaleAdjustment{1};
  float previousTapThreshold = 0;
  /// (direction letter, area index). Levels subscribe here.
  Event<char, int> OnFingerSwipeEvent;

  static constexpr float kSwipeTapThreshold = 1;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// Starts the transitions of `targetObject` on every swipe made with several fingers together. Bind `OnMultiSwipe` to
/// a several-finger swipe gesture.
class MultiSwipeListener final : public Component {
 public:
  static void Describe(Type<MultiSwipeListener>& type);

  void OnMultiSwipe();

  /// The level, when the template names none the first on the node or above.
  Ref<BaseCellManager> cellManager;
  Ref<Node> targetObject;

 protected:
  void OnStart() override;
};

}  // namespace tessarel
