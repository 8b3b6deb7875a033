/*
 * Runs a pairing game on a table: two copies of each template are scattered, and the finger
 * carries them one at a time to a target that holds two. The game controller picks, lifts, drags
 * and throws; when an item enters the target's trigger, the target asks the game whether to take
 * it, slides it to its side and, once both sides are filled, hands the two back for acceptance or
 * rejection. Item names tie the halves together, since they identify an item and tell which two
 * belong together. Accepted items shrink away between opening lids, and success is raised when
 * none remain.
 */
#include "levels/mechanics/world/table_top_pairing.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/world_camera.h"

namespace tessarel {

namespace {

// Given to the spawned items in OnStart and required by PickItem, so other bodies under the finger
// are not picked.
constexpr const char* kItemTag = "Target";
constexpr float kPickRadius = 0.5f;
// Starting value for the nearest-hit search. With the table depth of 15 set in OnStart the cast is
// 30 long, so this does not cut hits off.
constexpr float kNearestLimit = 100.0f;

// Facing the camera upright: what a turn of 90 degrees about x gives in the world of a root pitched 90 degrees down.
const glm::quat kFacingCamera{1.0f, 0.0f, 0.0f, 0.0f};

// A throw given as (sideways, up from the table, forward along it) in the table's frame, where up is toward the
// camera (-z) and forward is up the picture (+y).
glm::vec3 ThrowVelocity(float sideways, float up, float forward) { return {sideways, forward, -up}; }

Rigidbody3D* BodyOf(Node* node) { return node ? node->Get<Rigidbody3D>() : nullptr; }

}  // namespace

// Game --------------------------------------------------------------------------------------------------------------

void TableTopPairingGameController::Describe(Type<TableTopPairingGameController>& type) {
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("TableTopObjects", &TableTopPairingGameController::TableTopObjects);
  type.Field("NoiseObjects", &TableTopPairingGameController::NoiseObjects);
  type.Field("Target", &TableTopPairingGameController::Target);
  type.Field("LeftLid", &TableTopPairingGameController::LeftLid);
  type.Field("RightLid", &TableTopPairingGameController::RightLid);
  type.Field("LiftPositionIndicator", &TableTopPairingGameController::LiftPositionIndicator);
  type.Field("AudioPlayer", &TableTopPairingGameController::AudioPlayer);
  type.Field("OpeningClip", &TableTopPairingGameController::OpeningClip);
  type.Field("PickClip", &TableTopPairingGameController::PickClip);
  type.Field("AcceptClip", &TableTopPairingGameController::AcceptClip);
  type.Field("RejectClip", &TableTopPairingGameController::RejectClip);
  type.Field("DoorOpeningClip", &TableTopPairingGameController::DoorOpeningClip);
  type.Field("DoorClosingClip", &TableTopPairingGameController::DoorClosingClip);
  type.Field("LidOpeningDuration", &TableTopPairingGameController::LidOpeningDuration);
  type.Field("distance", &TableTopPairingGameController::distance);
}

PhysicsWorld3DRoot* TableTopPairingGameController::Physics() const { return node().Get<PhysicsWorld3DRoot>(); }

// The limits and table depths are set before the spawn loop because the scatter ranges derive from
// them. In TablePosition, x is the z of the table top and y the z at the camera's end.
void TableTopPairingGameController::OnStart() {
  if (Node* lid = LeftLid.Get()) LeftLidInitPosition = lid->localPosition();
  if (Node* lid = RightLid.Get()) RightLidInitPosition = lid->localPosition();
  rejectImpulseVector = {3, 2, 9};
  ViewportLimits = {5, 7.5f};
  TablePosition = {15, 0};

  cameraComponent = node().Get<ui::WorldCamera>();
  if (!cameraComponent) cameraComponent = cam;
  if (Node* target = Target.Get()) {
    TargetController = target->Get<TableTopPairingTargetController>();
    // The target does nothing on contact until it has this link back to the game.
    if (auto* controller = TargetController.Get()) controller->GameController = this;
  }

  auto& random = GlobalRandom();
  for (int i = 0; i < static_cast<int>(TableTopObjects.size()); ++i) {
    for (int order = 1; order <= 2; ++order) {
      Node& item = node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), TableTopObjects[i].name));
      item.SetTag(kItemTag);
      // With limits of (5, 7.5) and depths of (15, 0), items land within 2 of the centre in x,
      // within 3 in y, and between 9 and 15 in z.
      const float x = random.Range(-0.4f * ViewportLimits.x, 0.4f * ViewportLimits.x);
      const float y = random.Range(-0.4f * ViewportLimits.y, 0.4f * ViewportLimits.y);
      const float z = random.Range(TablePosition.x - 0.4f * (TablePosition.x - TablePosition.y), TablePosition.x);
      item.SetLocalPosition({x, y, z});
      // Template 0 gives "item_0_1" and "item_0_2". The names are unique, so the map keeps both
      // copies and the count below is twice the number of templates.
      const std::string name = TableTopPairingTargetController::GetItemName(i, order);
      item.SetName(name);
      item.SetActive(true);
      tableTopObjectInstances[name] = &item;
    }
  }
  numberOfRemainingItems = static_cast<int>(tableTopObjectInstances.size());
  PlayOnce(OpeningClip);

  const float liftZ = LiftPositionIndicator ? LiftPositionIndicator.Get()->localPosition().z : 0.0f;
  // The fraction of the table's depth at which a carried item floats. With the indicator at z 12
  // it is (0 - 12) / (0 - 15) = 0.8. Lift and DragObject both rely on it.
  elevationCoefficient = (TablePosition.y - liftZ) / (TablePosition.y - TablePosition.x);
}

void TableTopPairingGameController::OnFingerDown(glm::vec2 p) {
  ThreeDimWorldControllerBase::OnFingerDown(p);
  if (!IsInputInsideLimits) return;
  // Lets go of an item still held from before, so that at most one is carried.
  if (pickedObject) DropPickedObject();
  PickItem();
}

void TableTopPairingGameController::OnFingerUp() {
  ThreeDimWorldControllerBase::OnFingerUp();
  DropPickedObject();
}

void TableTopPairingGameController::OnFingerDrag(glm::vec2 p) {
  if (!pickedObject) return;
  ThreeDimWorldControllerBase::OnFingerDrag(p);
  if (IsInputInsideLimits) {
    // Leaving the limits counts as letting go: the item falls where it is, and the finger has to
    // press again to pick one up.
    DragObject();
  } else {
    DropPickedObject();
  }
}

// Left empty on purpose for the base handling not to run; picking happens on finger down.
void TableTopPairingGameController::OnFingerTap(glm::vec2 /*p*/) {}

// Turns a viewport point, 0 to 1 on both axes, into a ray in the table's frame. The centre (0.5,
// 0.5) becomes (0, 0) and looks straight ahead. With a field of view of 60 and an aspect of 2/3,
// the corner (1, 1) looks along about (0.385, 0.577, -1) before normalizing.
void TableTopPairingGameController::ViewportPointToRay(glm::vec2 viewportPoint, glm::vec3& origin,
                                                       glm::vec3& direction) const {
  const ui::WorldCamera* camera = cameraComponent.Get();
  const float fov = camera ? camera->fieldOfView : 60.0f;
  float aspect = ViewportLimits.y != 0 ? ViewportLimits.x / ViewportLimits.y : 1.0f;
  // The picture's real shape wins over the limits when the camera draws to a texture; the height
  // test keeps the division from meeting zero.
  if (camera && camera->targetTexture && camera->targetTexture->height() > 0)
    aspect = static_cast<float>(camera->targetTexture->width()) / static_cast<float>(camera->targetTexture->height());
  const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
  const glm::vec2 ndc = viewportPoint * 2.0f - glm::vec2(1.0f);
  const Node* eye = camera ? &camera->node() : &node();
  // The camera looks down its own -z with +y up; the point is carried into the table's frame.
  const glm::vec3 worldOrigin = eye->WorldPosition();
  const glm::vec3 look = eye->WorldRotation() * glm::vec3(ndc.x * halfHeight * aspect, ndc.y * halfHeight, -1.0f);
  origin = node().WorldToLocal(worldOrigin);
  // The difference of two converted points drops the table's own offset and keeps its rotation and
  // scale, which converting the bare direction as a point would not.
  direction = glm::normalize(node().WorldToLocal(worldOrigin + look) - origin);
}

// Casts a sphere rather than a thin ray, so a touch slightly beside an item still finds it, and
// keeps the closest tagged hit. An item already held by the target is thrown back instead of
// picked.
void TableTopPairingGameController::PickItem() {
  PhysicsWorld3DRoot* physics = Physics();
  if (!physics) return;
  glm::vec3 origin;
  glm::vec3 direction;
  ViewportPointToRay(ViewportTouchPosition, origin, direction);
  const float length = 2.0f * std::abs(TablePosition.y - TablePosition.x);
  Node* nearest = nullptr;
  float nearestDistance = kNearestLimit;
  for (const CastHit3D& hit : physics->world().SphereCastAll(origin, kPickRadius, direction, length)) {
    Rigidbody3D* body = physics->BodyOf(hit.body);
    if (!body || body->node().tag() != kItemTag || hit.distance >= nearestDistance) continue;
    nearest = &body->node();
    nearestDistance = hit.distance;
  }
  if (!nearest) return;
  auto* target = TargetController.Get();
  if (target && target->IsItemSelectedBefore(nearest)) {
    // The float literal matters: it selects the overload with a given sideways speed, here none,
    // while a bool would select the one that draws a random speed.
    RejectItem(nearest, 0.0f);
    return;
  }
  pickedObject = nearest;
  // Keeps the item's place and only turns it upright toward the camera.
  if (PhysicsWorld3DRoot* root = Physics()) root->PlaceInRoot(*nearest, root->ToRoot(*nearest), kFacingCamera);
  PlayOnce(PickClip);
  Run(Lift(nearest));
}

// Takes the item away from gravity and stops its motion before raising it, otherwise it would
// drift or sink while carried. The item is not used after the wait, so the plain pointer need not
// outlive the frame.
Routine TableTopPairingGameController::Lift(Node* item) {
  if (Rigidbody3D* body = BodyOf(item)) {
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  const glm::vec3 at = item->localPosition();
  item->SetLocalPosition({at.x, at.y, (TablePosition.x - TablePosition.y) * elevationCoefficient});
  // Holds depth and rotation fixed and leaves x and y free for the drag.
  if (Rigidbody3D* body = BodyOf(item)) body->SetConstraints({false, false, true}, {true, true, true});
  co_await NextFrame{};
}

void TableTopPairingGameController::DragObject() {
  Node* item = pickedObject.Get();
  if (!item) return;
  const float k = elevationCoefficient;
  // Scaling all three coordinates by the same factor moves the touched table point along the line
  // to the origin, so the item stays under the finger from there. With k at 0.8, a touch at (2, 4)
  // on the table at 15 puts the item at (1.6, 3.2, 12).
  item->SetLocalPosition({TranslatedTouchPosition.x * k, TranslatedTouchPosition.y * k, k * TablePosition.x});
}

void TableTopPairingGameController::DropPickedObject() {
  Node* item = pickedObject.Get();
  if (!item) return;
  if (Rigidbody3D* body = BodyOf(item)) {
    // Stopped first, so the item falls straight down instead of carrying on with the drag.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetUseGravity(true);
    body->SetConstraints({}, {});
  }
  pickedObject = nullptr;
}

float TableTopPairingGameController::RandomThrow() const { return GlobalRandom().Range(0.0f, rejectImpulseVector.x); }

// Takes an item only if it is the one being carried; one that rolls or falls into the target is
// thrown back, to the right from the right side and to the left from the left.
bool TableTopPairingGameController::OnItemPlaced(Node* placedItem, bool isRightItem) {
  Node* lifted = pickedObject.Get();
  if (lifted && placedItem && lifted->name() == placedItem->name()) {
    // Ends the carrying without a drop. Otherwise the next finger up would turn gravity on again
    // and free the item the target is holding.
    pickedObject = nullptr;
    return true;
  }
  const float r = RandomThrow();
  RejectItem(placedItem, isRightItem ? r : -r);
  return false;
}

void TableTopPairingGameController::RejectItem(Node* item, float impulseIndex) {
  if (item) Run(Throw(item, impulseIndex));
}

void TableTopPairingGameController::RejectItem(Node* item, bool isRightItem) {
  const float r = RandomThrow();
  RejectItem(item, isRightItem ? r : -r);
}

Routine TableTopPairingGameController::Throw(Node* item, float sideways) {
  // Frees the item's place in the target, so that the place can take another item.
  if (auto* target = TargetController.Get()) target->NullifyItemIfExists(item);
  if (Rigidbody3D* body = BodyOf(item)) {
    body->SetUseGravity(true);
    // The target freezes the items it holds, so the constraints have to go before a new velocity
    // can move the item. With the vector (3, 2, 9) and a sideways speed of 1.5, an item at rest
    // leaves at (1.5, 9, -2).
    body->SetConstraints({}, {});
    // An instant change of velocity: the throw comes on top of whatever the object was doing.
    body->SetVelocity(body->velocity() + ThrowVelocity(sideways, rejectImpulseVector.y, rejectImpulseVector.z));
  }
  co_await NextFrame{};
}

void TableTopPairingGameController::AcceptSelection(Node* right, Node* left) { Run(Accept(right, left)); }

void TableTopPairingGameController::RejectSelection(Node* right, Node* left) { Run(Reject(right, left)); }

// Plays the acceptance over LidOpeningDuration. The parameters are Refs because the nodes could
// disappear during the waits, so they are looked up again in each frame.
Routine TableTopPairingGameController::Accept(Ref<Node> right, Ref<Node> left) {
  OpenLids();
  const glm::vec3 rightScale = right ? right.Get()->localScale() : glm::vec3(1.0f);
  const glm::vec3 leftScale = left ? left.Get()->localScale() : glm::vec3(1.0f);
  const glm::vec3 rightAt = right ? right.Get()->localPosition() : glm::vec3(0.0f);
  const glm::vec3 leftAt = left ? left.Get()->localPosition() : glm::vec3(0.0f);
  float lerp = 0;
  float elapsed = 0;
  bool sounded = false;
  while (lerp <= 1) {
    lerp = elapsed / LidOpeningDuration;
    // The middle half of the time, when the lids stand open. Halfway, at 0.5, both items are at
    // half size and have moved 0.5 toward each other; at 0.75 the size reaches 0 and the slide 1,
    // which is the distance Hold keeps them from the check point.
    if (lerp > 0.25f && lerp <= 0.75f) {
      if (!sounded) {
        sounded = true;
        PlayOnce(AcceptClip);
      }
      const float shrink = (0.75f - lerp) * 2;
      const float slide = (lerp - 0.25f) * 2;
      if (Node* item = right.Get()) {
        item->SetLocalScale(rightScale * shrink);
        item->SetLocalPosition({rightAt.x - slide, rightAt.y, rightAt.z});
      }
      if (Node* item = left.Get()) {
        item->SetLocalScale(leftScale * shrink);
        item->SetLocalPosition({leftAt.x + slide, leftAt.y, leftAt.z});
      }
    }
    co_await NextFrame{};
    elapsed += Clock().deltaTime;
  }
  if (Node* item = right.Get()) item->SetActive(false);
  if (Node* item = left.Get()) item->SetActive(false);
  // A pair is gone for good, and the last one raises success. Rejected items stay in the count.
  numberOfRemainingItems -= 2;
  if (numberOfRemainingItems == 0 && OnSuccessDelegate.Count() > 0) OnSuccessDelegate.Raise();
}

Routine TableTopPairingGameController::Reject(Ref<Node> right, Ref<Node> left) {
  PlayOnce(RejectClip);
  // One draw serves both items with opposite signs, so they fly apart at equal sideways speeds.
  const float r = RandomThrow();
  RejectItem(right.Get(), r);
  RejectItem(left.Get(), -r);
  if (OnFailureDelegate.Count() > 0) OnFailureDelegate.Raise();
  co_await Seconds(1);
}

void TableTopPairingGameController::OpenLids() {
  PlayThroughPlayer(DoorOpeningClip);
  currentLidState = LidState::InMotion;
  const Node* lid = RightLid.Get();
  t = lid && distance != 0 ? (lid->localPosition().x - RightLidInitPosition.x) / distance * LidOpeningDuration : 0;
}

// Moves the lids along the clock t as a fraction a of the duration: opening up to 0.25, resting
// until 0.75, closing until 1. With a distance of 4, a lid stands 0.25 * 4 * 2 = 2 from its closed
// place at the widest. The frame that switches to closing moves nothing.
void TableTopPairingGameController::OnUpdate() {
  if (currentLidState == LidState::Closed) return;
  t += Clock().deltaTime;
  const float a = t / LidOpeningDuration;
  float open = -1;  // how far each lid stands from its closed place, in lid travel units; -1 leaves them
  if (currentLidState == LidState::InMotion) {
    if (a <= 0.25f) {
      open = a;
    } else if (a > 0.75f) {
      currentLidState = LidState::Closing;
      PlayThroughPlayer(DoorClosingClip);
    }
  } else if (currentLidState == LidState::Closing) {
    if (a <= 1) {
      open = 1 - a;
    } else {
      // A frame can step past 1, so the lids are put exactly back at their closed place before the
      // state ends.
      open = 0;
      currentLidState = LidState::Closed;
    }
  }
  if (open < 0) return;
  if (Node* lid = RightLid.Get()) {
    glm::vec3 at = RightLidInitPosition;
    at.x += open * distance * 2;
    lid->SetLocalPosition(at);
  }
  if (Node* lid = LeftLid.Get()) {
    glm::vec3 at = LeftLidInitPosition;
    at.x -= open * distance * 2;
    lid->SetLocalPosition(at);
  }
}

void TableTopPairingGameController::PlayOnce(const SoundName& clip) {
  if (clip.name.empty()) return;
  if (auto* player = AudioPlayer.Get()) player->PlayOneShot(clip.name);
}

void TableTopPairingGameController::PlayThroughPlayer(const SoundName& clip) {
  if (clip.name.empty()) return;
  if (auto* player = AudioPlayer.Get()) {
    // Door sounds take over the player's own clip, so the closing sound replaces the opening one;
    // the other sounds go through PlayOneShot.
    player->SetClip(clip.name);
    player->Play();
  }
}

TESSAREL_REGISTER(TableTopPairingGameController);

// Target --------------------------------------------------------------------------------------------------------------

void TableTopPairingTargetController::Describe(Type<TableTopPairingTargetController>& type) {
  type.Field("ItemCheckPositionIndicator", &TableTopPairingTargetController::ItemCheckPositionIndicator);
  type.Field("holdProcessDuration", &TableTopPairingTargetController::holdProcessDuration);
}

bool TableTopPairingTargetController::IsItemSelectedBefore(const Node* item) const {
  if (!item) return false;
  const Node* left = leftItem.Get();
  const Node* right = rightItem.Get();
  return (left && left->name() == item->name()) || (right && right->name() == item->name());
}

// Compares names rather than pointers and empties the matching side. The result tells whether the
// item was held.
bool TableTopPairingTargetController::NullifyItemIfExists(const Node* item) {
  if (!item) return false;
  if (const Node* right = rightItem.Get(); right && right->name() == item->name()) {
    rightItem = nullptr;
    return true;
  }
  if (const Node* left = leftItem.Get(); left && left->name() == item->name()) {
    leftItem = nullptr;
    return true;
  }
  return false;
}

std::string TableTopPairingTargetController::GetItemName(int itemIndex, int itemCountOrder) {
  return "item_" + std::to_string(itemIndex) + "_" + std::to_string(itemCountOrder);
}

bool TableTopPairingTargetController::IsInPair(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  // Cuts off the last character, the copy's order: "item_3_1" and "item_3_2" both leave "item_3_",
  // while "item_11_1" leaves "item_11_". This needs the order to stay a single digit.
  return a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1);
}

void TableTopPairingTargetController::OnTriggerEnter3D(Rigidbody3D& other) {
  auto* game = GameController.Get();
  if (!game) return;
  Node* item = &other.node();
  PhysicsWorld3DRoot* physics = game->Physics();
  const float itemX = physics ? physics->ToRoot(*item).x : item->WorldPosition().x;
  const float targetX = physics ? physics->ToRoot(node()).x : node().WorldPosition().x;
  // Sides are judged in the physics root's frame when there is one; an item exactly level with the
  // target counts as left.
  const bool right = itemX > targetX;
  // On refusal the game has already started the throw, so nothing is left to do here.
  if (!game->OnItemPlaced(item, right)) return;
  Ref<Node>& near = right ? rightItem : leftItem;
  Ref<Node>& far = right ? leftItem : rightItem;
  if (!near) {
    // The side must be filled before Hold starts, because Hold reads both sides to learn whether
    // the pair is complete.
    near = item;
    Run(Hold(right));
  } else if (!far) {
    far = item;
    Run(Hold(!right));
  } else {
    Run(Hold(right));
  }
}

// Slides one item to its holding place and, if it completed the pair, has the two judged. If the
// right item comes first, its run finds the left side empty and ends after the slide; the left
// item's run then finds both and decides.
Routine TableTopPairingTargetController::Hold(bool rightSide) {
  Ref<Node> right = rightItem;
  Ref<Node> left = leftItem;
  const bool last = right && left;
  // Emptied right away, so the target can take new items while the local copies carry this pair to
  // its verdict.
  if (last) {
    rightItem = nullptr;
    leftItem = nullptr;
  }
  Ref<Node> held = rightSide ? right : left;
  auto* game = GameController.Get();
  PhysicsWorld3DRoot* physics = game ? game->Physics() : nullptr;
  Node* item = held.Get();
  if (item && physics) {
    const glm::vec3 check =
        ItemCheckPositionIndicator ? physics->ToRoot(*ItemCheckPositionIndicator.Get()) : physics->ToRoot(node());
    const glm::vec3 holdPoint = check + glm::vec3(rightSide ? 1.0f : -1.0f, 0.0f, 0.0f);
    // Frozen completely, so that physics does not pull against the placement in the loop below.
    if (Rigidbody3D* body = BodyOf(item)) body->SetConstraints({true, true, true}, {true, true, true});
    const glm::vec3 from = physics->ToRoot(*item);
    const glm::quat rotation = physics->RotationInRoot(*item);
    // A duration of 0 skips the loop and with it the division.
    for (float elapsed = 0; elapsed < holdProcessDuration; elapsed += Clock().deltaTime) {
      if (!held) co_return;
      physics->PlaceInRoot(*held.Get(), glm::mix(from, holdPoint, elapsed / holdProcessDuration), rotation);
      co_await NextFrame{};
    }
    if (!held) co_return;
    // The loop stops short of the full fraction, for example at 0.48 of 0.5 seconds, so the final
    // place is set exactly here.
    physics->PlaceInRoot(*held.Get(), holdPoint, rotation);
  }
  if (!last || !game) co_return;
  // If either item has disappeared by now, the pair is rejected; the throw skips the missing one.
  if (right && left && IsInPair(right.Get()->name(), left.Get()->name())) {
    game->AcceptSelection(right.Get(), left.Get());
  } else {
    game->RejectSelection(right.Get(), left.Get());
  }
}

TESSAREL_REGISTER(TableTopPairingTargetController);

}  // namespace tessarel
