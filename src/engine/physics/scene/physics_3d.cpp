/*
 * Ties 3-D bodies to scene nodes, with poses expressed in the local frame of a root node. An
 * enabled body looks for the nearest root above it, which creates its body and files it under a
 * number of its own. Each fixed step pushes node poses into the world, steps it, writes dynamic
 * bodies back to their nodes and only then tells listeners about trigger contacts. Contacts carry
 * those numbers, not pointers, so one whose body has left meanwhile is dropped.
 */
#include "engine/physics/scene/physics_3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"

namespace tessarel {

namespace {

// The chain of nodes from just below `root` down to `node`; empty when `node` is the root or not below it.
std::vector<const Node*> ChainBelow(const Node& root, const Node* node) {
  std::vector<const Node*> chain;
  for (const Node* n = node; n && n != &root; n = n->parent()) chain.push_back(n);
  // Collected from the bottom up; the products below need parents before children.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

glm::mat4 MatrixBelow(const Node& root, const Node* node) {
  glm::mat4 m(1.0f);
  // The root's own matrix is left out, which is what makes the result relative to the root's
  // frame.
  for (const Node* n : ChainBelow(root, node)) m = m * n->LocalMatrix();
  return m;
}

glm::quat RotationBelow(const Node& root, const Node* node) {
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  for (const Node* n : ChainBelow(root, node)) q = q * n->localRotation();
  return q;
}

glm::vec3 ScaleBelow(const Node& root, const Node& node) {
  glm::vec3 s(1.0f);
  // Multiplied axis by axis, regardless of rotations in between. The absolute value keeps mirrored
  // nodes from giving negative sizes: (2, 1, 1) and (-1, 3, 1) make (2, 3, 1).
  for (const Node* n : ChainBelow(root, &node)) s *= n->localScale();
  return glm::abs(s);
}

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }
// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this accepts about
// 0.16 degrees.
bool Near(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

// Listeners on the body's node and on the nodes above it, up to the world root (which is not told).
void TellListeners(const Node& root, Node& node, Rigidbody3D& other, TriggerPhase3D phase) {
  // Gathered before the first call, because a handler may change the nodes and component lists
  // being walked.
  std::vector<TriggerListener3D*> listeners;
  for (Node* n = &node; n && n != &root; n = n->parent())
    for (const auto& component : n->components())
      if (auto* listener = dynamic_cast<TriggerListener3D*>(component.get()); listener && !component->IsDestroying())
        listeners.push_back(listener);
  // Turns null if a handler destroys the other body; the remaining listeners are then not called,
  // as there is nothing to hand them.
  Ref<Rigidbody3D> told = &other;
  for (auto* listener : listeners) {
    if (!told) return;
    if (phase == TriggerPhase3D::Begin)
      listener->OnTriggerEnter3D(other);
    else
      listener->OnTriggerExit3D(other);
  }
}

}  // namespace

// Root ----------------------------------------------------------------------------------------------------------------

void PhysicsWorld3DRoot::Describe(Type<PhysicsWorld3DRoot>& type) {
  type.Field("gravity", &PhysicsWorld3DRoot::gravity);
}

PhysicsWorld3DRoot::PhysicsWorld3DRoot() {
  // Only queued here: handlers may destroy bodies, which must not happen while the world is
  // stepping. StepOnce empties the queue.
  world_.SetTriggerHandler([this](const TriggerEvent3D& event) { events_.push_back(event); });
}

PhysicsWorld3DRoot::~PhysicsWorld3DRoot() {
  // Bodies may outlive the root. They are cleared directly, since Remove would erase from the map
  // during this loop.
  for (auto& [user, body] : bodies_)
    if (Rigidbody3D* found = body.Get()) {
      found->root_ = nullptr;
      found->id_ = {};
    }
}

void PhysicsWorld3DRoot::OnEnable() { world_.SetGravity(gravity); }

void PhysicsWorld3DRoot::OnFixedUpdate() { StepOnce(); }

Rigidbody3D* PhysicsWorld3DRoot::BodyOf(BodyId3D id) const {
  // An id kept from an earlier query may name a body that is gone, so it is checked before its
  // number is read.
  if (!world_.Exists(id)) return nullptr;
  auto found = bodies_.find(world_.User(id));
  return found == bodies_.end() ? nullptr : found->second.Get();
}

glm::vec3 PhysicsWorld3DRoot::ToRoot(const Node& node, glm::vec3 localPoint) const {
  return glm::vec3(MatrixBelow(this->node(), &node) * glm::vec4(localPoint, 1.0f));
}

glm::quat PhysicsWorld3DRoot::RotationInRoot(const Node& node) const { return RotationBelow(this->node(), &node); }

void PhysicsWorld3DRoot::PlaceInRoot(Node& node, glm::vec3 position, glm::quat rotation) const {
  const Node* parent = node.parent();
  const glm::mat4 parentMatrix = MatrixBelow(this->node(), parent);
  // The pose is given in the root's frame but a node stores it relative to its parent, so the
  // parent's chain is undone. Scales on that chain must not be zero, or the matrix has no inverse.
  node.SetLocalPosition(glm::vec3(glm::inverse(parentMatrix) * glm::vec4(position, 1.0f)));
  // Normalizing stops rounding errors from building up over many steps.
  node.SetLocalRotation(glm::normalize(glm::inverse(RotationBelow(this->node(), parent)) * rotation));
}

void PhysicsWorld3DRoot::Add(Rigidbody3D& body) {
  Node& at = body.node();
  // The scale is built into the geometry here; scaling the node later does not resize the body.
  const glm::vec3 scale = ScaleBelow(node(), at);
  BodyDef3D def;
  def.type = body.bodyType;
  if (body.shape == BodyShape3D::Sphere) {
    // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    def.geometry = SphereGeometry3D{body.radius * std::max({scale.x, scale.y, scale.z})};
  } else {
    def.geometry = BoxGeometry3D{body.size * scale};
  }
  def.position = ToRoot(at);
  def.rotation = RotationInRoot(at);
  def.mass = body.mass;
  def.friction = body.friction;
  def.restitution = body.restitution;
  def.linearDrag = body.drag;
  def.angularDrag = body.angularDrag;
  def.trigger = body.isTrigger;
  def.freezePosition = body.freezePosition_;
  def.freezeRotation = body.freezeRotation_;
  // Numbers are not reused, so a queued contact of a removed body cannot be taken for one of a
  // body added later.
  body.user_ = nextUser_++;
  def.user = body.user_;
  body.id_ = world_.CreateBody(def);
  body.root_ = this;
  // Starting from the creation pose keeps the first step from seeing a move by hand.
  body.syncedPosition_ = def.position;
  body.syncedRotation_ = def.rotation;
  // Not part of the definition, so it is set once the body exists.
  world_.SetUseGravity(body.id_, body.useGravity);
  bodies_[body.user_] = &body;
}

void PhysicsWorld3DRoot::Remove(Rigidbody3D& body) {
  // The id must still be set here; it is cleared only after the world has destroyed the body.
  world_.DestroyBody(body.id_);
  bodies_.erase(body.user_);
  body.id_ = {};
  body.root_ = nullptr;
}

void PhysicsWorld3DRoot::StepOnce() {
  // Bodies whose nodes were moved: static and kinematic ones always follow, dynamic ones when moved by hand.
  std::vector<Ref<Rigidbody3D>> live;
  live.reserve(bodies_.size());
  for (auto& [user, ref] : bodies_) {
    Rigidbody3D* body = ref.Get();
    if (!body) continue;
    live.emplace_back(body);
    const glm::vec3 position = ToRoot(body->node());
    const glm::quat rotation = RotationInRoot(body->node());
    // Poses are compared in the root's frame, so moving a node between the body and the root
    // counts as a move too, while moving the root itself does not.
    if (body->bodyType != BodyType3D::Dynamic || !Near(position, body->syncedPosition_) ||
        !Near(rotation, body->syncedRotation_)) {
      world_.SetPose(body->id_, position, rotation);
    }
  }
  // The field is public and may have been written since the last step.
  world_.SetGravity(gravity);
  world_.Step();
  for (Ref<Rigidbody3D>& ref : live) {
    Rigidbody3D* body = ref.Get();
    if (!body || !world_.Exists(body->id_)) continue;
    if (body->bodyType == BodyType3D::Dynamic) {
      PlaceInRoot(body->node(), world_.Position(body->id_), world_.Rotation(body->id_));
    }
    // Read back from the node and not from the world, so that rounding on the way through the
    // parents is not taken for a move by hand at the next step.
    body->syncedPosition_ = ToRoot(body->node());
    body->syncedRotation_ = RotationInRoot(body->node());
  }
  std::vector<TriggerEvent3D> events;
  // Handlers may cause new events; these go into the emptied queue and leave the list being walked
  // alone.
  events.swap(events_);
  for (const TriggerEvent3D& event : events) Tell(event);
}

void PhysicsWorld3DRoot::Tell(const TriggerEvent3D& event) {
  auto self = bodies_.find(event.selfUser);
  auto other = bodies_.find(event.otherUser);
  if (self == bodies_.end() || other == bodies_.end()) return;
  // Copied out of the map, because a handler that disables a body erases its entry.
  Ref<Rigidbody3D> a = self->second;
  Ref<Rigidbody3D> b = other->second;
  if (!a || !b) return;
  TellListeners(node(), a.Get()->node(), *b.Get(), event.phase);
  // A trigger meeting a trigger is reported to each side already.
  if (a && b && !b.Get()->isTrigger) TellListeners(node(), b.Get()->node(), *a.Get(), event.phase);
}

TESSAREL_REGISTER(PhysicsWorld3DRoot);

// Body ----------------------------------------------------------------------------------------------------------------

void Rigidbody3D::Describe(Type<Rigidbody3D>& type) {
  // Add copies these settings into the new body. Writing size, radius, mass or drag afterwards
  // does not by itself change a live body.
  type.Field("bodyType", &Rigidbody3D::bodyType);
  type.Field("shape", &Rigidbody3D::shape);
  type.Field("size", &Rigidbody3D::size);
  type.Field("radius", &Rigidbody3D::radius);
  type.Field("mass", &Rigidbody3D::mass);
  type.Field("friction", &Rigidbody3D::friction);
  type.Field("restitution", &Rigidbody3D::restitution);
  type.Field("drag", &Rigidbody3D::drag);
  type.Field("angularDrag", &Rigidbody3D::angularDrag);
  type.Field("isTrigger", &Rigidbody3D::isTrigger);
  type.Field("useGravity", &Rigidbody3D::useGravity);
}

Rigidbody3D::~Rigidbody3D() {
  // After a disable root_ is null, so the body is not removed twice.
  if (PhysicsWorld3DRoot* world = root_.Get()) world->Remove(*this);
}

void Rigidbody3D::OnEnable() {
  // Not beyond its own node's parent chain: the nearest root above.
  for (Node* n = node().parent(); n; n = n->parent()) {
    if (auto* world = n->Get<PhysicsWorld3DRoot>()) {
      world->Add(*this);
      return;
    }
  }
}

void Rigidbody3D::OnDisable() {
  if (PhysicsWorld3DRoot* world = root_.Get()) world->Remove(*this);
}

glm::vec3 Rigidbody3D::velocity() const {
  const PhysicsWorld3DRoot* world = root_.Get();
  return world ? world->world().Velocity(id_) : glm::vec3(0.0f);
}

void Rigidbody3D::SetVelocity(glm::vec3 v) {
  // Without a body the velocity is dropped, not kept for later.
  if (PhysicsWorld3DRoot* world = root_.Get()) world->world().SetVelocity(id_, v);
}

void Rigidbody3D::SetAngularVelocity(glm::vec3 v) {
  if (PhysicsWorld3DRoot* world = root_.Get()) world->world().SetAngularVelocity(id_, v);
}

void Rigidbody3D::SetUseGravity(bool use) {
  // Kept in the field as well, so Add applies it when the body is next made; the same goes for the
  // constraints below.
  useGravity = use;
  if (PhysicsWorld3DRoot* world = root_.Get()) world->world().SetUseGravity(id_, use);
}

void Rigidbody3D::SetConstraints(AxisLocks3D position, AxisLocks3D rotation) {
  freezePosition_ = position;
  freezeRotation_ = rotation;
  if (PhysicsWorld3DRoot* world = root_.Get()) world->world().SetFreeze(id_, position, rotation);
}

TESSAREL_REGISTER(Rigidbody3D);

}  // namespace tessarel
