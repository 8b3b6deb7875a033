// The twist, shake and swipe family: pieces are turned, grown and dragged by the touch library's own components in
// the template (TwistRotate, PinchScale, Draggable, SwipeGesture), the phone is shaken, or the screen swiped; a member
// watches the effect every frame and, the first time its rule holds, plays its ending.
//
//   void OnUpdate() override {
//     if (!solved && twist::IsBetween(twist::ScreenAngle(*hand), 100, 180)) { solved = true; StartChain(...); }
//   }
#pragma once

#include <functional>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"

namespace tessarel::twist {

/// The angle a node stands at on the screen: its world turn about the screen's axis, in degrees within [0, 360).
float ScreenAngle(const Node& node);
/// Degrees between two angles of [0, 360) read as plain numbers (|a - b|); 359 and 1 are 358 apart.
inline float Difference(float a, float b) { return a > b ? a - b : b - a; }

/// Starts the set of transitions on the transition's node; nothing when the template gave none.
void StartSet(const Ref<Transition>& transition);
/// Starts the node's first transition alone; nothing when it has none.
void StartFirst(Node& node);

/// Calls `call` for the level `seconds` of real time from now (whatever the time scale); nothing reaches a level that
/// is being removed by then.
void AfterRealSeconds(const BaseCellManager& level, float seconds, std::function<void()> call);

/// What the phone-shake listeners of the family share: a shake is a frame whose tested acceleration squared reaches the
/// threshold squared, at least the interval of real time after the previous shake.
struct ShakeClock {
  /// The threshold squared, taken once in the start hook.
  void Start(float threshold) { sqrShakeDetectionThreshold = threshold * threshold; }
  /// Whether this frame is a shake, given its acceleration squared (the time is read from the clock).
  bool IsShake(float squaredAcceleration, float minInterval);

  float sqrShakeDetectionThreshold = 0;
  float timeSinceLastShake = -1e9f;
};

}  // namespace tessarel::twist
