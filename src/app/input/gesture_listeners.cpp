/*
 * Starts the transitions found under a node when a bound gesture operation is called; detecting
 * the gesture is left to whatever calls these operations.
 */
#include "app/input/gesture_listeners.h"

#include <vector>

#include "engine/motion/scene/transition.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(OnFingerSelected);
TESSAREL_REGISTER(OnPinch);
TESSAREL_REGISTER(TapListener);
TESSAREL_REGISTER(TouchListener);

void OnFingerSelected::Describe(Type<OnFingerSelected>& type) {
  type.Operation("OnFingerSelectedAction", &OnFingerSelected::OnFingerSelectedAction);
}

void OnFingerSelected::OnFingerSelectedAction() { StartTransitionsIn(node()); }

void OnPinch::Describe(Type<OnPinch>& type) {
  type.Field("isPinched", &OnPinch::isPinched);
  type.Operation("OnPinchAction", &OnPinch::OnPinchAction);
}

void OnPinch::OnPinchAction() {
  if (isPinched) return;
  std::vector<Transition*> transitions;
  node().GetAllInChildren(transitions);
  for (Transition* transition : transitions) {
    // The flag is set only when there is a transition to start, so a pinch on a node with none
    // leaves it clear and the next pinch searches again.
    isPinched = true;
    transition->Start();
  }
  Log(LogSeverity::Info, "burdaaaa");
}

void TouchListener::Describe(Type<TouchListener>& type) {
  type.Field("touchWithDuration", &TouchListener::touchWithDuration);
  type.Field("duration", &TouchListener::duration);
}

}  // namespace tessarel
