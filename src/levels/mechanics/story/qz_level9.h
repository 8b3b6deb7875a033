// Story chapter 9, the Ember Fields: Ostrel walks between seven stations of a world with water and lava. Swipes
// steer him, the mirror's key holders move parts of the world (floors give way under him), he wins at the last
// station and fails at the first one east of the start or when too much lava or water touches him at once; the world
// is set up again half a second after a failure.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/enum_names.h"
#include "levels/mechanics/story/world_screen.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class AudioSourceComponent;
class SwipeListener;
class QzLevel9CellManager;
class QzLevel9OstrelController;

/// The world's controller: swipes go to Ostrel; it sets the world up again after a failure.
class QzLevel9GameController : public ThreeDimWorldControllerBase {
 public:
  static void Describe(Type<QzLevel9GameController>& type);

  static constexpr float kResetDelay = 0.5f;

  std::vector<Ref<Node>> fillAreas;
  Ref<QzLevel9CellManager> cellManager;
  Ref<QzLevel9OstrelController> ostrelController;

  void OnFingerSwipe(char swipeDirection) override;
  /// The level's failure now, the reset half a second later (real time).
  void OstrelFailed();
  void OstrelSuccess();
  /// Key holders back, liquid refilled, Ostrel back at the start with no contacts counted.
  void Reset();
  /// Whether a reset is due and has not run yet.
  bool ResetPending() const { return resetPending_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ResetSoon();
  bool resetPending_ = false;
};

/// On Ostrel in the world: walks him between the stations, drops him where the floor gives way, and counts the
/// liquid touching him.
class QzLevel9OstrelController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<QzLevel9OstrelController>& type);

  enum class OstrelState { Waiting = -1, Idle = 0, Moving = 1, Failure = 2, Success = 3 };

  static constexpr int kStations = 7;
  static constexpr float kFloorProbeRadius = 0.1265832f;
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kSettleDelay = 0.5f;
  static constexpr int kWaterLayer = 11;
  static constexpr int kLavaLayer = 12;

  std::vector<Ref<Node>> Nodes;
  Ref<QzLevel9GameController> gameController;
  Ref<Node> FloorCollisionPoint;
  int currentIndex = 0;
  int targetIndex = 0;
  int waterCount = 0;
  int lavaCount = 0;
  int waterFailureMin = 12;
  int lavaFailureMin = 10;
  OstrelState currentOstrelState = OstrelState::Waiting;
  float speed = 10;

  /// At station `index` at once, waiting half a second (real time) before he takes swipes.
  void SetIndex(int index);
  /// Steers him by a compass letter; true when the move is taken.
  bool GoToDirection(char direction);
  void GoToIndex(int index);
  void ResetOstrel();
  /// No collider tagged "Target" under his feet.
  bool IsFloorEmpty() const;
  /// Whether his walk has ended, won or lost.
  bool Finished() const {
    return currentOstrelState == OstrelState::Failure || currentOstrelState == OstrelState::Success;
  }

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  void OnUpdate() override;

 private:
  Node* Station(int index) const;
  void Arrive();
  Routine BecomeIdle(int setting);
  int settings_ = 0;  // each SetIndex starts its own wait; only the latest one counts
};

/// On a trigger child of a lava drop: the first water drop it meets is used up and the lava drop hardens where it is.
class Level9LavaCollisionTrigger : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level9LavaCollisionTrigger>& type);

  static constexpr int kHardenedLayer = 13;

  int oppositeLayer = 11;

  void OnTriggerEnter2D(Collider2D& other) override;
};

/// The level: hosts the world through its mirror, hands the swipes to the world and puts the key holders back.
///
///   QzLevel9CellManager: {threeDimWorldObject: ./world, worldMirror: Stage/Mirror, swipeController: Stage/Mirror}
class QzLevel9CellManager : public BaseCellManager {
 public:
  static void Describe(Type<QzLevel9CellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  TemplateName threeDimWorldObject;
  Ref<Node> worldMirror;
  Ref<SwipeListener> swipeController;
  std::vector<glm::vec2> keyHolderStartPositions;
  Ref<ThreeDimWorldControllerBase> worldController;
  Ref<MirrorSelectAndDragController> mirrorController;

  /// Starts the level's own transition set, then wins.
  void OnSuccess();
  void OnFailure();
  void OnFingerSwipe(char direction, int areaIndex);
  /// Every key holder back where it was at the start, and the world's objects after them.
  void ResetEverything();
  void ReleaseResources() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  QzLevel9GameController* Game() const;
  WorldScreen screen_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::QzLevel9OstrelController::OstrelState,
                    {tessarel::QzLevel9OstrelController::OstrelState::Waiting, "Waiting"},
                    {tessarel::QzLevel9OstrelController::OstrelState::Idle, "Idle"},
                    {tessarel::QzLevel9OstrelController::OstrelState::Moving, "Moving"},
                    {tessarel::QzLevel9OstrelController::OstrelState::Failure, "Failure"},
                    {tessarel::QzLevel9OstrelController::OstrelState::Success, "Success"});
