// The canvas roller splat: pick the right paint roller, then swipe it along the road one segment at a time.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/routine.h"

namespace tessarel {

class AudioSourceComponent;
class Transition;
struct Finger;
namespace ui {
class Image;
}

/// One segment of the road, as the roller sees it. Points are in the segment images' parent's coordinates.
struct SegmentProperties {
  int segmentId = 0;
  Ref<ui::Image> segmentImage;
  float height = 0;
  float width = 0;
  /// 'N', 'E', 'S', 'W', or 0 for a segment no swipe matches.
  char direction = 0;
  glm::vec2 startPoint{0};
  glm::vec2 endPoint{0};
  /// The roller's angle on this segment, degrees about z.
  float angle = 0;
  /// The segment's length over the hidden image's height: how many roll durations it takes.
  float scale = 0;
};

/// A paint roller on the road: moves to a segment's start, makes a false start and comes back, or rolls a segment,
/// wiping its image's fill away behind it. Each runs as a routine of the roller's object.
class RollerController : public Component {
 public:
  enum class RollerState : std::int32_t {
    None = 0,
    MovingToNextPosition = 1,
    InPosition = 2,
    Rolling = 3,
    RollEnding = 4,
    Finalized = 5,
  };

  static void Describe(Type<RollerController>& type);

  bool isRotated = true;
  Ref<AudioSourceComponent> audioPlayer;
  float clipEndingTimeInSeconds = 0;
  RollerState currentRollerState = RollerState::None;
  float currentAngle = 0;
  float height = 0;
  float width = 0;

  /// Rolls the segment (only when in position).
  virtual void Roll(const SegmentProperties& segment, float duration);
  /// Moves to the segment's start and angle (only when idle, or at the end of a roll).
  virtual void TakePosition(const SegmentProperties& segment, float duration);
  /// Moves to the segment's start, waits, and comes back where it was (only when idle).
  void FakeTakePosition(const SegmentProperties& segment, float duration);
  void StartPlayingAudio();
  virtual void StopPlayingAudio();

 protected:
  void OnStart() override;
  virtual Routine RollCoroutine(SegmentProperties currentSegment, float duration);
  /// Sets the local position (z 0) and, when asked, the turn (about z).
  virtual void Place(glm::vec2 position, float angle, bool turn);

 private:
  Routine MoveTo(glm::vec2 target, float angle, float duration);
  Routine MoveAndReturn(glm::vec2 target, float angle, float duration);
};

/// The level. The rollers sit on slots, shuffled at start (slot buttons call SelectRoller with their slot index); the
/// right one moves to the first segment and waits for a swipe in the segment's direction; each right swipe rolls one
/// segment, and the last one wins after the level's own transitions. A wrong roller makes a false start and fails; a
/// wrong swipe fails and the level waits on.
class CanvasRollerSplatCellManager : public BaseCellManager {
 public:
  enum class CanvasRollGameState : std::int32_t {
    None = 0,
    WrongSelection = 1,
    CorrectSelection = 2,
    TakingPosition = 3,
    WaitingSwipeInput = 4,
    Rolling = 5,
    Failure = 6,
    Success = 7,
    Finalized = 8,
  };

  static void Describe(Type<CanvasRollerSplatCellManager>& type);

  std::vector<Ref<ui::Image>> segmentImages;
  Ref<ui::Image> hiddenImage;
  std::vector<Ref<Node>> rollerList;
  int correctRollerId = 0;
  bool takePositionAfterRoll = true;
  float rollDuration = 1;
  float takePositionDuration = 0.5f;
  std::vector<int> randomizedRollerIds;
  Ref<Node> selectedRoller;
  Ref<RollerController> selectedRollPainterController;
  float hiddenImageWidth = 0;
  float hiddenImageHeight = 0;
  int currentSegmentIndex = 0;
  SegmentProperties currentSegmentProperties;
  CanvasRollGameState currentCanvasRollGameState = CanvasRollGameState::None;
  std::vector<Ref<Transition>> methodTransitions;
  float previousTapThreshold = 0;

  virtual void SelectRoller(int rollerObjectIndex);
  void OnFingerSwipe(const Finger& finger);
  /// The segment's direction, ends, angle and length, from its image's fill (the roller rolls toward the fill's
  /// origin, so the shrinking fill follows it).
  virtual SegmentProperties ExtractRoadProperties(int index, float parentHeight) const;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  /// Whether the rollers swap slots at start; a level with one roller never shuffles.
  virtual bool ShufflesRollers() const { return rollerList.size() > 1; }
  /// The road is done: the level's own transitions, then the win.
  virtual void FinishRoad();

 private:
  void Shuffle();
  bool SelectedIs(RollerController::RollerState state) const;
};

}  // namespace tessarel
