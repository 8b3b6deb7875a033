// The stroke judge: one finger stroke, drawn with the line tool on the same object, is right or wrong.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/scene/enum_names.h"
#include "levels/mechanics/draw/draw_line_controller.h"

namespace tessarel {

class AudioSourceComponent;
class Transition;
enum class GuiState : int;
enum class HeadGuiState;
namespace ui {
class Image;
}

enum class DRAW_COMPLETE_MODE : std::int32_t {
  None = 0,
  StartToFinish = 1,
  Circular = 2,
  CircularStartToFinish = 3,
  CircularAndInLineWithTarget = 4,
};

enum class DRAW_COMPLETE_STATE : std::int32_t {
  None = 0,
  InputStarted = 1,
  InputSuccess = 2,
  InputFailed = 3,
  TargetsCollected = 4,
  SuccessFinal = 5,
  FailureFinal = 6,
  Final = 7,
  Interrupted = 8,
};

/// Judges the stroke every frame by its mode:
/// - StartToFinish: through the target circles in a row, from either end, each once, lifted inside the last;
/// - Circular: round the ring of limit circles, off the forbidden ones, through every target, closed where it began;
/// - CircularStartToFinish: the same without the closing;
/// - CircularAndInLineWithTarget: a closed loop whose centre has the first target on its `TargetDirection` side
///   ('N', 'E', 'S', 'W'; 'U' any), in line within the target's radius.
/// A circle is a UI image: its centre its world position, its radius half its rectangle's height; the rim counts as
/// inside. A right stroke starts every transition of the level object and takes a step 0.6 s later; a wrong one starts
/// the first transition and reports a failure 0.6 s later (when the finger is lifted, unless `GiveFailImmediately`),
/// and the player draws again. Any screen change discards the stroke under way.
class DrawCompleteCellManager : public BaseCellManager {
 public:
  static void Describe(Type<DrawCompleteCellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  std::vector<Ref<ui::Image>> LimitCircles;
  std::vector<Ref<ui::Image>> ForbiddenCircles;
  std::vector<Ref<ui::Image>> TargetCircles;
  DRAW_COMPLETE_MODE DrawCompleteMode = DRAW_COMPLETE_MODE::None;
  /// One of N, E, S, W, U.
  std::string TargetDirection = "U";
  float CircleMaxAcceptableDistanceOfStartAndFinish = 180;
  bool GiveFailImmediately = false;
  DRAW_COMPLETE_STATE CurrentState = DRAW_COMPLETE_STATE::None;
  Ref<DrawLineController> DrawLineControllerComponent;
  std::vector<float> LimitCircleRadius;
  std::vector<float> ForbiddenCircleRadius;
  std::vector<float> TargetCircleRadius;
  glm::vec2 StartingPoint{0};
  int CurrentTargetIndex = -1;
  std::vector<int> CompletedTargetIndexList;
  float UpdateTimer = 0;
  std::vector<Ref<Transition>> MethodTransitions;

  /// The finger (with the argument, its last known position when none is held) is in a limit circle and in no
  /// forbidden one. Always false without limit circles.
  bool CheckForLimits(bool aCheckLastPositionIfThereIsNoInput) const;
  /// Whether entering target `aTargetIndex` now keeps the stroke right, by the mode's order rule.
  bool CheckFoundTargetIndex(int aTargetIndex) const;
  void PopupActiveActions(HeadGuiState headState, GuiState currentState);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  virtual void UpdateCycleNoneState();
  virtual void UpdateCycleInputStartedState();
  virtual void UpdateCycleTargetsCollectedState();
  virtual void UpdateCycleInputSuccessState();
  virtual void UpdateCycleInputFailedState();

  DrawLineController& Tool() const { return *DrawLineControllerComponent; }
  bool InputOn() const { return DrawLineControllerComponent && Tool().IsInputOn(); }
  bool Inside(const std::vector<Ref<ui::Image>>& circles, const std::vector<float>& radii, std::size_t index,
              bool lastKnown) const;
  /// Lets the stroke fail, leaving the target it was in.
  void Fail() {
    CurrentState = DRAW_COMPLETE_STATE::InputFailed;
    CurrentTargetIndex = -1;
  }

 private:
  void CountDown(DRAW_COMPLETE_STATE next);
};

/// Question 309 and story chapter 21: at the end of a stroke that forms a loop, a copy of `hiddenImage` appears at
/// the loop's centre, fades to `alpha` in 0.5 s (and, above y -320, plays its own transitions) and is gone 0.6 s
/// later.
class LoopMarkCellManager : public DrawCompleteCellManager {
 public:
  static void Describe(Type<LoopMarkCellManager>& type);

  Ref<ui::Image> hiddenImage;

 protected:
  /// The stroke is over and forms a loop: in practice the single frame in which the judging state is left.
  bool LoopClosed() const;
  /// Leaves the mark, when the loop has just closed.
  void MarkLoop(float alpha);
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::DRAW_COMPLETE_MODE, {tessarel::DRAW_COMPLETE_MODE::None, "None"},
                    {tessarel::DRAW_COMPLETE_MODE::StartToFinish, "StartToFinish"},
                    {tessarel::DRAW_COMPLETE_MODE::Circular, "Circular"},
                    {tessarel::DRAW_COMPLETE_MODE::CircularStartToFinish, "CircularStartToFinish"},
                    {tessarel::DRAW_COMPLETE_MODE::CircularAndInLineWithTarget, "CircularAndInLineWithTarget"});
