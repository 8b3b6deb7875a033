// Listeners that answer a gesture by playing the level's authored transitions.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Starts the transitions of the first node at or below its own that has any, each time a finger selects it. Bind
/// `OnFingerSelectedAction` to a selectable's selection.
class OnFingerSelected final : public Component {
 public:
  static void Describe(Type<OnFingerSelected>& type);
  void OnFingerSelectedAction();
};

/// The first pinch starts every transition on its node and below; later pinches do nothing. Bind `OnPinchAction` to
/// a pinch gesture.
class OnPinch final : public Component {
 public:
  static void Describe(Type<OnPinch>& type);
  void OnPinchAction();

  bool isPinched = false;
};

/// Marks a node that levels find by type; it does nothing itself.
class TapListener final : public Component {
 public:
  static void Describe(Type<TapListener>& /*type*/) {}
};

/// Marks a node that levels find by type, with a duration they may read; it does nothing itself.
class TouchListener final : public Component {
 public:
  static void Describe(Type<TouchListener>& type);

  bool touchWithDuration = false;
  float duration = 0;
};

}  // namespace tessarel
