// The run through three doors: at each rest point a swipe the way of the next leg sends the boy to the next door; he
// goes through only while it is open, and otherwise walks back, slowly, to where he started the leg.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"

namespace tessarel {

class AnimatorComponent;

/// A door's trigger: shut while something tagged "Target" passes through it.
class Level183DoorController final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level183DoorController>& type);

  bool IsOpen = true;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

class Level183CellManager final : public BaseCellManager {
 public:
  enum class RunState : std::int32_t { None = 0, Running = 1, Returning = 2, Finalized = 3 };

  static void Describe(Type<Level183CellManager>& type);

  /// Rest points 0, 2 and 4, door points 1, 3 and 5, the goal 6 (local positions).
  std::vector<glm::vec2> Positions;
  Ref<Node> Boy;
  float Speed = 600;
  Ref<Node> SwipeListenerObject;
  std::vector<Ref<Node>> Doors;
  Ref<AnimatorComponent> BoyAnimator;
  int currentStage = 0;
  int targetStage = 0;
  RunState currentRunState = RunState::None;
  float previousTapThreshold = 0;

  void OnFingerSwipe(char swipeDirection, int swipeIndex);
  bool isSwipeInputValid(char direction) const;
  bool isDoorOpen() const;
  void MoveTowardsTarget(float step);
  /// The goal's close, as the goal point plays it.
  void OnSuccess();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Trigger(const char* reset, const char* set);
  class SwipeListener* Listener() const;
};

}  // namespace tessarel
