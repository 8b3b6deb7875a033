// The tilt and turn-over family: the answer is to hold the phone differently. A member polls an orientation test
// every frame and, the first time it holds, starts a transition set of its template; a one-shot flag keeps each
// trigger to one firing a level load, so turning the phone back changes nothing.
//
//   void OnUpdate() override {
//     if (tilt::Once(rolled, GyroUtility::IsRolledUpsideDown(0))) tilt::StartSet(transition);
//   }
#pragma once

#include "app/input/gyro_utility.h"
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"

namespace tessarel {

namespace tilt {

/// True the first time `holds` is true, which sets `flag`; false before and ever after.
inline bool Once(bool& flag, bool holds) {
  if (flag || !holds) return false;
  flag = true;
  return true;
}

/// Starts the set of transitions on the transition's node; nothing when the template gave none.
void StartSet(const Ref<Transition>& transition);
/// Starts the set of the first transition component found on the node; false when it has none.
bool StartSetOn(const Ref<Node>& node);

/// A member whose start hook also takes the phone's present attitude as the gyroscope's reference.
class ResetOnStart : public BaseCellManager {
 public:
  static void Describe(Type<ResetOnStart>& type) { type.Base<BaseCellManager>(); }

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    GyroUtility::ResetRotation();
  }
};

/// Questions 443 and 625: turned upside down while ready (ready from the start; the template may call ReadyToRotate
/// again), the level starts its transition, once.
class UpsideDownWhenReady : public ResetOnStart {
 public:
  static void Describe(Type<UpsideDownWhenReady>& type) {
    type.Base<ResetOnStart>();
    type.Field("transition", &UpsideDownWhenReady::transition);
    type.Operation("ReadyToRotate", &UpsideDownWhenReady::ReadyToRotate);
  }
  void ReadyToRotate() { readyToRotate = true; }

  Ref<Transition> transition;
  bool rolled = false;
  bool readyToRotate = false;

 protected:
  void OnStart() override {
    ResetOnStart::OnStart();
    readyToRotate = true;
  }
  void OnUpdate() override {
    if (Once(rolled, readyToRotate && GyroUtility::IsRolledUpsideDown(0))) StartSet(transition);
  }
};

/// Waits `seconds` for the level, then reports success (the family's `C_FinalTransition`).
void SucceedAfter(const BaseCellManager& level, float seconds);

}  // namespace tilt
}  // namespace tessarel
