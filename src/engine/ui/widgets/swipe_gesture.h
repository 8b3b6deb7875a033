// Swipes, with one finger or several, anywhere or starting on a node.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/fingers.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Which swipes a SwipeGesture reports.
enum class SwipeFilter { Any, Up, Right, Down, Left };

/// One swipe as a SwipeGesture saw it.
struct Swipe {
  SwipeDirection direction = SwipeDirection::Up;
  /// Where it began and ended (the fingers' centre, for several).
  glm::vec2 start{0};
  glm::vec2 end{0};
  int fingerCount = 1;
};

/// Reports swipes in the `direction` it listens for. With `fingers` 1, each finger's swipe (see Fingers); with more,
/// swipes made with exactly that many fingers together. With `area`, only swipes that begin on its node's rectangle
/// count; the rectangle need not catch touches, so a swipe area does not block what lies under it.
class SwipeGesture final : public Component {
 public:
  /// Templates may set direction, area, fingers and onSwipe.
  static void Describe(Type<SwipeGesture>& type);

  SwipeFilter direction = SwipeFilter::Any;
  bool area = false;
  int fingers = 1;
  Event<const Swipe&> swiped;
  Bindings onSwipe;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerSwipe(const Finger& finger);
  void OnMultiSwipe(const MultiSwipe& swipe);
  void Report(const Swipe& swipe);
};

}  // namespace tessarel::ui

TESSAREL_ENUM_NAMES(tessarel::ui::SwipeFilter, {tessarel::ui::SwipeFilter::Any, "Any"},
                    {tessarel::ui::SwipeFilter::Up, "Up"}, {tessarel::ui::SwipeFilter::Right, "Right"},
                    {tessarel::ui::SwipeFilter::Down, "Down"}, {tessarel::ui::SwipeFilter::Left, "Left"});
