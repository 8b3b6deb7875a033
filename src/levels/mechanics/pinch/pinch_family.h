// The pinch family: the answer is to spread or close two fingers over something. The touch library's pinch-scale
// component sits on a handle the levels call the shield (usually an invisible one laid over the picture); a member
// watches the shield's local scale x every frame, copies it onto what the player sees and, the first time it passes
// the member's threshold, stops the pinch (the scale stays where the player left it) and starts a transition set of
// its template. The transitions that the crossing starts end most levels: their last step calls NextStep.
//
//   void OnUpdate() override {
//     if (solvedBool) return;
//     pinch::Follow(iceberg, shield);
//     if (Solves(pinch::Below(shield, kThreshold))) { pinch::Stop(shield); pinch::StartSet(finalTransitions); }
//   }
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/ui/image.h"

namespace tessarel {
namespace pinch {

/// The local scale x of a shield; 1 (neither grown nor shrunk) when the template gave none.
float ScaleX(const Ref<Node>& shield);
/// The shield has been closed below `threshold` (exactly at it does not count).
inline bool Below(const Ref<Node>& shield, float threshold) { return ScaleX(shield) < threshold; }
/// The shield has been spread above `threshold` (exactly at it does not count).
inline bool Above(const Ref<Node>& shield, float threshold) { return ScaleX(shield) > threshold; }
/// Below, with the scale compared to a threshold in double precision (0.4f, say, is then not below 0.4).
inline bool BelowPrecisely(const Ref<Node>& shield, double threshold) {
  return static_cast<double>(ScaleX(shield)) < threshold;
}

/// The pinch stops: the pinch-scale component of the shield's object goes, so its scale stays as it is.
void Stop(const Ref<Node>& shield);
/// `mirror` takes the shield's local scale, times `factor` (nothing when either is missing).
void Follow(const Ref<Node>& mirror, const Ref<Node>& shield, float factor = 1);
/// Both shield and mirror back at their template's size: the shield's local scale is (1, 1, 1).
void Unscale(const Ref<Node>& shield);

/// Starts the set of the transition's node; nothing when the template gave none.
void StartSet(const Ref<Transition>& transition);
/// Starts the set of a scene object when it carries a transition component (found through the first); false when it
/// has none.
bool StartSetOn(const Ref<Node>& node);

/// Adds the touch library's selectable to the node: a finger's down selects it and a lift deselects it again,
/// so that it is selected only while it is held.
void AddSelectable(Node& node);

/// Base of the family: the shield and the one-shot flag.
class PinchLevel : public BaseCellManager {
 public:
  static void Describe(Type<PinchLevel>& type);

  Ref<Node> shield;
  bool solvedBool = false;

 protected:
  /// True the first time `passed` holds while the level is unsolved, which solves it; false before and ever after.
  bool Solves(bool passed);
  /// Moves the count on while it is short, reporting nothing; true when this call made it full.
  bool CountStep();
};

/// The table's plain rule: each frame while unsolved, Mirror() lets what the player sees follow the shield; the first
/// frame the shield's scale x is past the member's threshold the level is solved, the pinch stopped when the member
/// stops it, and Crossed() starts the member's transitions.
class ThresholdLevel : public PinchLevel {
 public:
  static void Describe(Type<ThresholdLevel>& type) { type.Base<PinchLevel>(); }

 protected:
  enum class Side { Below, Above };
  struct Rule {
    Side side;
    float threshold;
    bool stopsPinch;
  };
  explicit ThresholdLevel(Rule rule) : rule_(rule) {}

  virtual void Mirror() {}
  virtual void Crossed() = 0;
  void OnUpdate() override;

 private:
  Rule rule_;
};

/// Closed by the pinch: the pinch stops and `finalTransitions` plays, when set (questions 101, 341, 362, 673, 742).
class StopAndFinish : public ThresholdLevel {
 public:
  static void Describe(Type<StopAndFinish>& type);

  Ref<Transition> finalTransitions;

 protected:
  using ThresholdLevel::ThresholdLevel;
  void Crossed() override { StartSet(finalTransitions); }
};

/// The pinch goes on after the crossing; `scaleTransitions` plays, when set (questions 118, 701, 710).
class ScaleAndPlay : public ThresholdLevel {
 public:
  static void Describe(Type<ScaleAndPlay>& type);

  Ref<Transition> scaleTransitions;

 protected:
  using ThresholdLevel::ThresholdLevel;
  void Crossed() override { StartSet(scaleTransitions); }
};

/// Questions 656 and 808: pinch, then drag. Each frame while unsolved the mirrored rectangle's size is the shield's
/// scale times its template size; past the threshold the pinch stops and, when `scaleTransitions` is set, it plays
/// and counts a step. A drop on the target counts the other: the target is stilled and its first transitions play.
/// The full count starts C_FinalTransition: `effectedObject` plays, and `finalTranstionEndTime` later the level is
/// won.
class PinchThenDrop : public PinchLevel {
 public:
  static void Describe(Type<PinchThenDrop>& type);

  void NextStepWithInteraction(Nodes objects) override;

  float finalTranstionEndTime = 3;
  Ref<Transition> effectedObject;
  Ref<Transition> scaleTransitions;
  glm::vec2 defaultSize{0, 0};

 protected:
  explicit PinchThenDrop(float threshold) : threshold_(threshold) {}

  /// The rectangle that follows the shield (the moon, the donut).
  virtual Ref<Node>& Mirrored() = 0;
  /// What the member adds to the moment of the crossing.
  virtual void OnPinched() {}
  /// What the member adds to a drop before it is counted.
  virtual void OnDropped(Node& /*player*/, Node& /*target*/) {}

  void OnStart() override;
  void OnUpdate() override;

 private:
  void C_FinalTransition();

  float threshold_;
};

}  // namespace pinch
}  // namespace tessarel
