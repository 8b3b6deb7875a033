// The twist, shake and swipe family: pieces are turned, grown and dragged by the touch library's own components in
// the template (TwistRotate, PinchScale, Draggable, SwipeGesture), the phone is shaken, or the screen swiped; a member
// watches the effect every frame and, the first time its rule holds, plays its ending.
//
//   void OnUpdate() override {
//     if (!solved && twist::IsBetween(twist::ScreenAngle(*hand), 100, 180)) { solved = true; StartChain(...); }
//   }
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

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

/// A listener for the phone's shakes that reports each one to its level (`cellManager`, else the nearest above it).
/// A member says which part of the acceleration it tests and what a shake does to the level.
template <class Level>
class ShakeListener : public Component {
 public:
  float ShakeDetectionThreshold = 3.2f;
  float MinShakeInterval = 0.2f;
  Ref<Level> cellManager;
  ShakeClock shakes;

 protected:
  template <class Listener>
  static void DescribeFields(Type<Listener>& type) {
    type.Field("ShakeDetectionThreshold", &Listener::ShakeDetectionThreshold);
    type.Field("MinShakeInterval", &Listener::MinShakeInterval);
    type.Field("cellManager", &Listener::cellManager);
  }

  /// The acceleration squared that the shake test reads.
  virtual float Tested(glm::vec3 acceleration) const = 0;
  virtual void Shaken(Level& level) = 0;

  void OnStart() override {
    shakes.Start(ShakeDetectionThreshold);
    if (!cellManager) cellManager = this->node().template GetInParent<Level>();
  }
  void OnUpdate() override {
    const glm::vec3 a = this->scene().template System<InputSystem>().motion().acceleration();
    if (shakes.IsShake(Tested(a), MinShakeInterval) && cellManager) Shaken(*cellManager);
  }
};

}  // namespace tessarel::twist
