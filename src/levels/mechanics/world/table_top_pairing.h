// The table-top pairing game: pairs of like objects lie on a table in front of the world's camera, with a target box
// of two slots and two sliding lids among them. The player lifts an object, carries it into the box and fills both
// slots: a pair opens the lids and sinks into the box, a mismatch is thrown out and fails the level. Every pair in
// the box wins.
//
// The table's frame is the controller's own: x to the right of the picture, y up it, z the depth from the camera
// (so the world root mirrors its z: `scale: [1, 1, -1]`), and gravity pulls along +z onto the table at depth
// `TablePosition.x`. This is the frame of a root pitched 90 degrees down with gravity along its world's -y.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/templates/level_rules.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/physics/scene/physics_3d.h"
#include "engine/scene/enum_names.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class TableTopPairingTargetController;

class TableTopPairingGameController : public ThreeDimWorldControllerBase {
 public:
  enum class LidState : std::int32_t { Closed = 0, InMotion = 1, Closing = 2 };

  static void Describe(Type<TableTopPairingGameController>& type);

  std::vector<TemplateName> TableTopObjects;
  std::vector<Ref<Node>> NoiseObjects;
  Ref<Node> Target;
  Ref<Node> LeftLid;
  Ref<Node> RightLid;
  Ref<Node> LiftPositionIndicator;
  Ref<AudioSourceComponent> AudioPlayer;
  SoundName OpeningClip;
  SoundName PickClip;
  SoundName AcceptClip;
  SoundName RejectClip;
  SoundName DoorOpeningClip;
  SoundName DoorClosingClip;
  std::map<std::string, Ref<Node>> tableTopObjectInstances;
  Ref<Node> pickedObject;
  float elevationCoefficient = 0.2f;
  Ref<ui::WorldCamera> cameraComponent;
  Ref<TableTopPairingTargetController> TargetController;
  glm::vec3 rejectImpulseVector{3, 2, 9};
  int numberOfRemainingItems = 0;
  LidState currentLidState = LidState::Closed;
  glm::vec3 LeftLidInitPosition{0};
  glm::vec3 RightLidInitPosition{0};
  float LidOpeningDuration = 1;
  float distance = 4.5f;
  float t = 0;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void OnFingerTap(glm::vec2 fingerPosition) override;

  /// Whether `placedItem` is the object on the finger; if not, it is thrown out to its side.
  bool OnItemPlaced(Node* placedItem, bool isRightItem);
  void AcceptSelection(Node* right, Node* left);
  void RejectSelection(Node* right, Node* left);
  /// Throws an object out of the box with the sideways part `impulseIndex`.
  void RejectItem(Node* item, float impulseIndex);
  void RejectItem(Node* item, bool isRightItem);

  void PickItem();
  void DragObject();
  void DropPickedObject();
  void OpenLids();

  /// The ray through a point of the picture (0..1 across it), in the table's frame.
  void ViewportPointToRay(glm::vec2 viewportPoint, glm::vec3& origin, glm::vec3& direction) const;
  PhysicsWorld3DRoot* Physics() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine Lift(Node* item);
  Routine Throw(Node* item, float sideways);
  Routine Accept(Ref<Node> right, Ref<Node> left);
  Routine Reject(Ref<Node> right, Ref<Node> left);
  void PlayOnce(const SoundName& clip);
  void PlayThroughPlayer(const SoundName& clip);
  float RandomThrow() const;
};

/// On the target box: takes what is carried into its trigger into the left or right slot, and tests the pair.
class TableTopPairingTargetController : public Component, public TriggerListener3D {
 public:
  static void Describe(Type<TableTopPairingTargetController>& type);

  Ref<Node> ItemCheckPositionIndicator;
  Ref<Node> leftItem;
  Ref<Node> rightItem;
  float holdProcessDuration = 0.5f;
  Ref<TableTopPairingGameController> GameController;

  bool IsItemSelectedBefore(const Node* item) const;
  bool NullifyItemIfExists(const Node* item);
  static std::string GetItemName(int itemIndex, int itemCountOrder);
  static bool IsInPair(const std::string& a, const std::string& b);

  void OnTriggerEnter3D(Rigidbody3D& other) override;

 private:
  Routine Hold(bool rightSide);
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::TableTopPairingGameController::LidState,
                    {tessarel::TableTopPairingGameController::LidState::Closed, "Closed"},
                    {tessarel::TableTopPairingGameController::LidState::InMotion, "InMotion"},
                    {tessarel::TableTopPairingGameController::LidState::Closing, "Closing"});
