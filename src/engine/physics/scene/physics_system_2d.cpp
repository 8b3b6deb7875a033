#include "engine/physics/scene/physics_system_2d.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <typeinfo>

#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_world_root.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/physics/scene/world_frame_2d.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/call.h"

namespace tessarel {

struct PhysicsSystem2D::World {
  int id = 0;
  PhysicsWorldRoot* root = nullptr;  // null for the canvas
  std::unique_ptr<PhysicsWorld2D> physics;
  WorldFrame2D frame;
  float tolerance = 0.0f;  // world units below which a move is noise
  bool removed = false;    // taken away during a step; erased after it
};

struct PhysicsSystem2D::Owner {
  World* world = nullptr;
  Rigidbody2D* body = nullptr;
};

namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

BodyDef2D DefinitionOf(const Rigidbody2D& body, const Pose2D& pose) {
  BodyDef2D def;
  def.type = body.bodyType();
  def.pose = pose;
  def.mass = body.mass();
  def.linearDrag = body.drag();
  def.angularDrag = body.angularDrag();
  def.gravityScale = body.gravityScale();
  def.fixedRotation = body.fixedRotation();
  def.bullet = body.bullet();
  def.canSleep = !body.neverSleeps();
  return def;
}

// A component counts while its node is active and it is enabled, also before its own enable hook has run (a
// collider listed before its body on one node is enabled first) and after destruction was requested (that takes
// effect at the end of the frame).
//
// Every body and collider asks this of each of its ancestors every step. The types asked for are final, so a type's
// description finds the same components as a cast at a fraction of the cost (comparing two different type_infos
// compares their names).
template <class T>
T* EnabledOn(const Node& node) {
  static_assert(std::is_final_v<T>);
  if (!node.IsActiveInHierarchy()) return nullptr;
  const TypeInfo* type = &TypeOf<T>();
  for (const auto& component : node.components()) {
    Component* candidate = component.get();
    if (candidate->RuntimeType() != type) continue;
    if (auto* found = static_cast<T*>(candidate); found->enabled()) return found;
  }
  return nullptr;
}

}  // namespace

PhysicsWorldRoot* PhysicsSystem2D::RootOn(const Node& node) {
  auto* root = EnabledOn<PhysicsWorldRoot>(node);
  return root && !root->leaving_ ? root : nullptr;
}

PhysicsSystem2D::PhysicsSystem2D(Scene& scene) : scene_(scene) {
  RefreshLayerNames();
  auto canvas = std::make_unique<World>();
  PhysicsSettings2D settings;
  settings.pixelsPerMetre = kCanvasPixelsPerMetre;
  settings.fixedStep = Clock().fixedDeltaTime;
  canvas->id = nextWorldId_++;
  canvas->physics = std::make_unique<PhysicsWorld2D>(settings);
  canvas->physics->SetLayers(layers_);
  canvas->physics->SetTriggerHandler([this](const TriggerEvent2D& event) { Dispatch(event); });
  canvas->tolerance = 1e-5f * kCanvasPixelsPerMetre;
  worlds_.push_back(std::move(canvas));
}

PhysicsSystem2D::~PhysicsSystem2D() {
  // Components that outlive the scene's systems must not call back into this one.
  for (Collider2D* collider : colliders_) collider->system_ = nullptr;
  for (Rigidbody2D* body : bodies_) body->system_ = nullptr;
  for (const auto& world : worlds_)
    if (world->root) world->root->system_ = nullptr;
}

// Worlds
// ---------------------------------------------------------------------------------------------------------------

PhysicsSystem2D::World* PhysicsSystem2D::FindWorld(int id) const {
  for (const auto& world : worlds_)
    if (world->id == id && !world->removed) return world.get();
  return nullptr;
}

PhysicsWorld2D* PhysicsSystem2D::PhysicsOf(int worldId) const {
  World* world = FindWorld(worldId);
  return world ? world->physics.get() : nullptr;
}

void PhysicsSystem2D::RefreshShape(Collider2D& collider) {
  if (World* world = WorldOf(collider)) {
    UpdateShape(collider, *world);
  }
}

PhysicsSystem2D::World* PhysicsSystem2D::WorldOf(const Collider2D& collider) const {
  return FindWorld(collider.worldId_);
}

PhysicsSystem2D::World& PhysicsSystem2D::EnsureWorld(PhysicsWorldRoot& root) {
  if (World* known = FindWorld(root.worldId_)) return *known;
  auto world = std::make_unique<World>();
  PhysicsSettings2D settings;
  settings.pixelsPerMetre = root.pixelsPerMetre;
  settings.gravity = root.gravity;
  settings.continuous = root.continuous;
  settings.subSteps = root.subSteps;
  settings.fixedStep = Clock().fixedDeltaTime;
  world->id = nextWorldId_++;
  world->root = &root;
  world->physics = std::make_unique<PhysicsWorld2D>(settings);
  world->physics->SetLayers(layers_);
  world->physics->SetTriggerHandler([this](const TriggerEvent2D& event) { Dispatch(event); });
  world->frame = WorldFrame2D(&root.node());
  world->tolerance = 1e-5f * world->physics->settings().pixelsPerMetre;
  root.system_ = this;
  root.worldId_ = world->id;
  worlds_.push_back(std::move(world));
  return *worlds_.back();
}

void PhysicsSystem2D::AddWorld(PhysicsWorldRoot& root) {
  EnsureWorld(root);
  // Members enabled before it, on its own node, move in now.
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->node().IsDescendantOf(root.node()) || &bodies_[i]->node() == &root.node()) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& collider = *colliders_[i];
    if (collider.node().IsDescendantOf(root.node()) || &collider.node() == &root.node()) SyncCollider(collider);
  }
}

void PhysicsSystem2D::RemoveWorld(PhysicsWorldRoot& root) {
  World* world = FindWorld(root.worldId_);
  root.worldId_ = -1;
  if (!world) return;
  for (Collider2D* collider : colliders_)
    if (collider->worldId_ == world->id) Detach(*collider);
  for (Rigidbody2D* body : bodies_)
    if (body->worldId_ == world->id) ReleaseBody(*body);
  Deliver(*world);
  // A world must not be destroyed from inside its own step; one taken away by a handler goes after the step.
  world->removed = true;
  world->root = nullptr;
  if (!stepping_ && delivering_ == 0) std::erase_if(worlds_, [](const auto& w) { return w->removed; });
  // Its members join the world around it at once.
  for (Rigidbody2D* body : bodies_)
    if (body->worldId_ < 0) SyncBody(*body);
  for (Collider2D* collider : colliders_)
    if (collider->worldId_ < 0) SyncCollider(*collider);
}

PhysicsSystem2D::World& PhysicsSystem2D::ResolveWorld(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (auto* root = RootOn(*n)) return EnsureWorld(*root);
  return *worlds_.front();
}

PhysicsSystem2D::Owner PhysicsSystem2D::Resolve(const Node& node) {
  Rigidbody2D* body = nullptr;
  for (const Node* n = &node; n; n = n->parent()) {
    if (!body) body = EnabledOn<Rigidbody2D>(*n);
    if (auto* root = RootOn(*n)) return {&EnsureWorld(*root), body};
  }
  return {worlds_.front().get(), body};
}

// Bodies
// ---------------------------------------------------------------------------------------------------------------

void PhysicsSystem2D::AddBody(Rigidbody2D& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  body.system_ = this;
  World& world = ResolveWorld(body.node());
  EnsureBody(body, world);
}

void PhysicsSystem2D::RemoveBody(Rigidbody2D& body) {
  World* world = FindWorld(body.worldId_);
  ReleaseBody(body);
  std::erase(bodies_, &body);
  body.system_ = nullptr;
  if (world) Deliver(*world);
}

void PhysicsSystem2D::Forget(Rigidbody2D& body) {
  ReleaseBody(body);
  std::erase(bodies_, &body);
  body.system_ = nullptr;
}

BodyId2D PhysicsSystem2D::EnsureBody(Rigidbody2D& body, World& world) {
  if (body.worldId_ == world.id && world.physics->Exists(body.id_)) return body.id_;
  ReleaseBody(body);
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  body.system_ = this;
  const Pose2D pose = PoseOf(world.frame.PlacementOf(body.node()));
  BodyDef2D def = DefinitionOf(body, pose);
  def.velocity = body.velocity_;
  def.angularVelocity = Radians(body.angularVelocity_);
  body.id_ = world.physics->CreateBody(def);
  body.worldId_ = world.id;
  body.pose_ = pose;
  return body.id_;
}

void PhysicsSystem2D::ReleaseBody(Rigidbody2D& body) {
  World* world = FindWorld(body.worldId_);
  if (world && world->physics->Exists(body.id_)) {
    // Keep what the body was doing, in case it comes back.
    body.velocity_ = world->physics->Velocity(body.id_);
    body.angularVelocity_ = world->physics->AngularVelocity(body.id_) * 180.0f / std::numbers::pi_v<float>;
  }
  // Its colliders lose their shapes with it; they find their new body at the next step.
  for (Collider2D* collider : colliders_)
    if (collider->body_.Get() == &body) Detach(*collider);
  if (world) world->physics->DestroyBody(body.id_);
  body.id_ = {};
  body.worldId_ = -1;
}

void PhysicsSystem2D::SyncBody(Rigidbody2D& body) {
  World& world = ResolveWorld(body.node());
  const BodyId2D id = EnsureBody(body, world);
  const Affine2D placement = world.frame.PlacementOf(body.node());
  const Pose2D pose = PoseOf(placement);
  if (syncPass_ != 0) {
    body.syncedLinear_ = placement.linear;
    body.syncedOrigin_ = placement.origin;
    body.syncedPose_ = pose;
    body.syncedPass_ = syncPass_;
  }
  if (Near(pose, body.pose_, world.tolerance)) return;
  if (body.type_ == BodyType2D::Kinematic) {
    world.physics->MoveTo(id, pose);
  } else {
    world.physics->SetPose(id, pose);
  }
  body.pose_ = pose;
}

void PhysicsSystem2D::FollowBodies() {
  // Each node that follows its body takes the body's place from the scene's plane into its parent's, a walk down the
  // whole tree. Bodies on sibling nodes (a liquid's drops) take theirs together, in one walk for all their points that
  // does for each what its own walk would, with the same arithmetic. Nothing a sibling's node does moves another
  // sibling or their parent, so the order of their moves does not matter; a node with a second body, or none of its
  // own on it first, follows alone, in its turn.
  follows_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* body = bodies_[i];
    const Node* parent = body->node().parent();
    const bool joins = parent && EnabledOn<Rigidbody2D>(body->node()) == body;
    if (!follows_.empty() && (!joins || follows_.front().body->node().parent() != parent)) FinishFollowing();
    if (auto follow = PrepareFollow(*body)) {
      follows_.push_back(*follow);
      if (!joins) FinishFollowing();
    }
  }
  FinishFollowing();
}

std::optional<PhysicsSystem2D::Follow> PhysicsSystem2D::PrepareFollow(Rigidbody2D& body) {
  World* world = FindWorld(body.worldId_);
  if (!world || body.type_ == BodyType2D::Static || !world->physics->Exists(body.id_)) return std::nullopt;
  const Pose2D now = world->physics->GetPose(body.id_);
  if (Near(now, body.pose_, world->tolerance)) return std::nullopt;
  const float z = world->frame.OriginOf(body.node()).z;
  return Follow{&body, world, now, world->frame.ToScene({now.position, z})};
}

void PhysicsSystem2D::FinishFollowing() {
  if (follows_.empty()) return;
  followPoints_.clear();
  for (const Follow& follow : follows_) followPoints_.push_back(follow.point);
  // As Node::SetWorldPosition has it.
  if (const Node* parent = follows_.front().body->node().parent()) parent->WorldToLocal(followPoints_);
  for (std::size_t i = 0; i < follows_.size(); ++i) {
    follows_[i].body->node().SetLocalPosition(followPoints_[i]);
    Turn(follows_[i]);
  }
  follows_.clear();
}

void PhysicsSystem2D::Turn(const Follow& follow) {
  Rigidbody2D& body = *follow.body;
  World* world = follow.world;
  const Pose2D now = follow.now;
  Node& node = body.node();
  const float turn = std::remainder(now.angle - body.pose_.angle, 2.0f * std::numbers::pi_v<float>);
  if (std::abs(turn) > 1e-6f) {
    // A mirrored parent turns its children the other way round.
    const glm::mat2 parent =
        node.parent() ? world->frame.PlacementOf(*node.parent()).linear : world->frame.PlacementOf(node).linear;
    const float sign = node.parent() && glm::determinant(parent) < 0 ? -1.0f : 1.0f;
    node.SetLocalRotation(glm::angleAxis(sign * turn, glm::vec3(0, 0, 1)) * node.localRotation());
  }
  body.pose_ = now;
}

// Colliders
// -----------------------------------------------------------------------------------------------------------

void PhysicsSystem2D::AddCollider(Collider2D& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
  collider.system_ = this;
  SyncCollider(collider);
}

void PhysicsSystem2D::RemoveCollider(Collider2D& collider) {
  World* world = WorldOf(collider);
  Detach(collider);
  std::erase(colliders_, &collider);
  collider.system_ = nullptr;
  if (world) Deliver(*world);
}

void PhysicsSystem2D::Forget(Collider2D& collider) {
  Detach(collider);
  std::erase(colliders_, &collider);
  collider.system_ = nullptr;
}

void PhysicsSystem2D::SyncCollider(Collider2D& collider) {
  const Owner owner = Resolve(collider.node());
  const BodyId2D bodyId = owner.body ? EnsureBody(*owner.body, *owner.world) : collider.ownBody_;
  PhysicsWorld2D& physics = *owner.world->physics;
  const bool same = collider.worldId_ == owner.world->id && collider.body_.Get() == owner.body &&
                    collider.bodyId_ == bodyId && physics.Exists(bodyId) && physics.Exists(collider.shape_);
  if (!same) {
    Detach(collider);
    Attach(collider, owner, bodyId);
    return;
  }
  UpdateShape(collider, *owner.world);
}

void PhysicsSystem2D::Attach(Collider2D& collider, const Owner& owner, BodyId2D bodyId) {
  World& world = *owner.world;
  collider.worldId_ = world.id;
  collider.body_ = owner.body;
  if (!owner.body) {
    BodyDef2D def;
    def.type = BodyType2D::Static;
    def.pose = PoseOf(world.frame.PlacementOf(collider.node()));
    bodyId = world.physics->CreateBody(def);
    collider.ownBody_ = bodyId;
    collider.ownPose_ = def.pose;
  }
  collider.bodyId_ = bodyId;
  collider.user_ = ++nextUser_;
  byUser_[collider.user_] = {Ref<Collider2D>(&collider), Ref<Node>(owner.body ? &owner.body->node() : nullptr)};

  ShapeDef2D def;
  def.geometry = GeometryIn(collider, world);
  def.trigger = collider.isTrigger_;
  def.layer = collider.node().layer();
  def.friction = collider.friction_;
  def.restitution = collider.restitution_;
  def.user = collider.user_;
  collider.geometry_ = def.geometry;
  collider.layer_ = def.layer;
  collider.shape_ = world.physics->CreateShape(bodyId, def);
  if (const auto problem = world.physics->ShapeProblem(collider.shape_); !problem.empty())
    Log(LogSeverity::Warning, fmt::format("{} on '{}': {}", collider.TypeName(), collider.node().Path(), problem));
}

void PhysicsSystem2D::Detach(Collider2D& collider) {
  if (World* world = WorldOf(collider)) {
    world->physics->DestroyShape(collider.shape_);
    world->physics->DestroyBody(collider.ownBody_);
  }
  if (collider.user_ != 0) retired_.push_back(collider.user_);
  collider.worldId_ = -1;
  collider.body_ = nullptr;
  collider.bodyId_ = {};
  collider.ownBody_ = {};
  collider.shape_ = {};
  collider.user_ = 0;
}

void PhysicsSystem2D::UpdateShape(Collider2D& collider, World& world) {
  PhysicsWorld2D& physics = *world.physics;
  if (collider.ownBody_) {
    const Pose2D pose = PoseOf(world.frame.PlacementOf(collider.node()));
    if (!Near(pose, collider.ownPose_, world.tolerance)) {
      physics.SetPose(collider.ownBody_, pose);
      collider.ownPose_ = pose;
    }
  }
  ShapeGeometry2D geometry = GeometryIn(collider, world);
  if (!Near(geometry, collider.geometry_, world.tolerance)) {
    physics.SetGeometry(collider.shape_, geometry);
    collider.geometry_ = std::move(geometry);
  }
  if (collider.node().layer() != collider.layer_) {
    collider.layer_ = collider.node().layer();
    physics.SetLayer(collider.shape_, collider.layer_);
  }
}

ShapeGeometry2D PhysicsSystem2D::GeometryIn(const Collider2D& collider, const World& world) const {
  // The shape is kept in the frame of the body's node, whose pose the body has.
  const Node& bodyNode = collider.body_ ? collider.body_->node() : collider.node();
  // Most colliders sit on their body's own node: one placement serves both, and in a fixed step's sync the body has
  // just worked it out (nothing moves a node during the sync).
  const Rigidbody2D* body = collider.body_.Get();
  if (body && &bodyNode == &collider.node() && syncPass_ != 0 && body->syncedPass_ == syncPass_ &&
      body->worldId_ == world.id)
    return Transformed(collider.LocalGeometry(),
                       Relative(body->syncedPose_, Affine2D{body->syncedLinear_, body->syncedOrigin_}));
  const Affine2D placement = world.frame.PlacementOf(collider.node());
  const Pose2D bodyPose = PoseOf(&bodyNode == &collider.node() ? placement : world.frame.PlacementOf(bodyNode));
  return Transformed(collider.LocalGeometry(), Relative(bodyPose, placement));
}

// Steps and events
// ---------------------------------------------------------------------------------------------------------

void PhysicsSystem2D::FixedStep(float /*step*/) {
  RefreshLayerNames();
  stepping_ = true;
  // Indices, not iterators: creating a world or body on demand grows these lists.
  {
    // Over, also when a sync throws: the placements kept in it hold only until something moves.
    syncPass_ = ++syncPasses_;
    struct EndSync {
      std::uint64_t& pass;
      ~EndSync() { pass = 0; }
    } endSync{syncPass_};
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  }
  for (std::size_t i = 0; i < worlds_.size(); ++i)
    if (!worlds_[i]->removed) worlds_[i]->physics->Step();
  FollowBodies();
  stepping_ = false;
  std::erase_if(worlds_, [](const auto& w) { return w->removed; });
  PurgeRetired();
}

void PhysicsSystem2D::Deliver(World& world) {
  // Advancing by no time runs no step but delivers what is due now: the ends of what was just disabled, while both
  // sides still exist. Inside a delivery of that world it does nothing, and the running delivery sends them.
  world.physics->Advance(0.0f);
  PurgeRetired();
}

void PhysicsSystem2D::Dispatch(const TriggerEvent2D& event) {
  const auto self = byUser_.find(event.selfUser);
  const auto other = byUser_.find(event.otherUser);
  if (self == byUser_.end() || other == byUser_.end() || !self->second.collider || !other->second.collider) return;
  const Ref<Collider2D> otherRef = other->second.collider;
  Collider2D& collider = *self->second.collider;
  const Node* bodyNode = self->second.bodyNode.Get();

  // The listener is kept beside its component's handle, which tells whether it is still there when its turn comes.
  struct Listener {
    Ref<Component> component;
    TriggerListener2D* listener;
  };
  std::vector<Listener> listeners;
  auto collect = [&](const Node& node) {
    for (const auto& component : node.components())
      if (auto* listener = ListenerIn(*component)) listeners.push_back({component.get(), listener});
  };
  collect(collider.node());
  if (bodyNode && bodyNode != &collider.node()) collect(*bodyNode);

  ++delivering_;
  for (const Listener& found : listeners) {
    Component* component = found.component.Get();
    Collider2D* with = otherRef.Get();
    if (!component || !with) continue;
    TriggerListener2D* listener = found.listener;
    SafeCall(component->TypeName(), [&] {
      switch (event.phase) {
        case TriggerPhase::Begin:
          listener->OnTriggerEnter2D(*with);
          break;
        case TriggerPhase::Stay:
          listener->OnTriggerStay2D(*with);
          break;
        case TriggerPhase::End:
          listener->OnTriggerExit2D(*with);
          break;
      }
    });
  }
  --delivering_;
}

TriggerListener2D* PhysicsSystem2D::ListenerIn(Component& component) {
  // Asked of every component on both sides of every trigger contact each step, most of which are bodies and
  // colliders: whether a concrete type listens is kept, and only a listener is cast.
  const std::type_info* type = &typeid(component);
  auto known = listenerTypes_.find(type);
  if (known == listenerTypes_.end())
    known = listenerTypes_.emplace(type, dynamic_cast<TriggerListener2D*>(&component) != nullptr).first;
  return known->second ? dynamic_cast<TriggerListener2D*>(&component) : nullptr;
}

void PhysicsSystem2D::PurgeRetired() {
  if (stepping_ || delivering_ > 0) return;
  for (const std::uint64_t user : retired_) byUser_.erase(user);
  retired_.clear();
}

void PhysicsSystem2D::RefreshLayerNames() {
  bool changed = false;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (layers_.Name(layer) == Scene::LayerName(layer)) continue;
    layers_.SetName(layer, Scene::LayerName(layer));
    changed = true;
  }
  if (!changed) return;
  for (const auto& world : worlds_) world->physics->SetLayers(layers_);
}

// Queries and settings
// -----------------------------------------------------------------------------------------------------

const PhysicsSystem2D::World* PhysicsSystem2D::QueryWorld(const ColliderFilter2D& filter) const {
  if (!filter.world) return worlds_.front().get();
  return FindWorld(filter.world->worldId_);
}

std::vector<ColliderHit2D> PhysicsSystem2D::Hits(const std::vector<ShapeHit2D>& found) const {
  std::vector<ColliderHit2D> hits;
  hits.reserve(found.size());
  for (const ShapeHit2D& hit : found) {
    const auto entry = byUser_.find(hit.user);
    if (entry == byUser_.end() || !entry->second.collider) continue;
    hits.push_back({entry->second.collider.Get(), hit.point, hit.bounds});
  }
  return hits;
}

Collider2D* PhysicsSystem2D::OverlapPoint(glm::vec2 point, const ColliderFilter2D& filter) const {
  const auto hits = OverlapPointAll(point, filter);
  return hits.empty() ? nullptr : hits.front().collider;
}

std::vector<ColliderHit2D> PhysicsSystem2D::OverlapPointAll(glm::vec2 point, const ColliderFilter2D& filter) const {
  const World* world = QueryWorld(filter);
  if (!world) return {};
  return Hits(world->physics->OverlapPoint(point, {filter.layers, filter.triggers}));
}

std::vector<ColliderHit2D> PhysicsSystem2D::OverlapCircle(glm::vec2 center, float radius,
                                                          const ColliderFilter2D& filter,
                                                          const std::function<bool(Collider2D&)>& accept) const {
  const World* world = QueryWorld(filter);
  if (!world) return {};
  auto hits = Hits(world->physics->OverlapCircle(center, radius, {filter.layers, filter.triggers}));
  // The world's own filter runs inside its search; game code runs only once the search is over.
  if (accept) std::erase_if(hits, [&](const ColliderHit2D& hit) { return !accept(*hit.collider); });
  return hits;
}

void PhysicsSystem2D::SetCanvasGravity(glm::vec2 gravity) { worlds_.front()->physics->SetGravity(gravity); }

glm::vec2 PhysicsSystem2D::CanvasGravity() const { return worlds_.front()->physics->settings().gravity; }

void PhysicsSystem2D::SetLayersCollide(int a, int b, bool collides) {
  layers_.SetCollides(a, b, collides);
  for (const auto& world : worlds_) world->physics->SetLayers(layers_);
}

LayerMask PhysicsSystem2D::LayerMaskOf(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (const std::string_view name : names) mask |= PhysicsLayers::Bit(Scene::LayerNamed(name));
  return mask;
}

}  // namespace tessarel
