/*
 * Wraps a Bullet dynamics world behind generation-checked handles. A slot owns a body's collision
 * shape and rigid body, and its index is also stored in Bullet as the user index, which is how
 * manifolds and cast results lead back to handles. Advance turns frame time into fixed steps; a
 * step runs the simulation, then compares the trigger overlaps with those of the step before to
 * produce begin and end events. A change of body type takes the body out of the world and adds it
 * again, because Bullet sorts bodies by their flags on entry.
 */
#include "engine/physics/physics_world_3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace tessarel {

namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet takes w last and glm takes it first, so the two quaternion conversions reorder the
// components.
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// Turns locks into a per-axis multiplier: 0 for a frozen axis, 1 for a free one. Locking only y
// gives (1, 0, 1).
btVector3 Factor(AxisLocks3D locks) { return {locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f}; }

// Negative sizes count by magnitude, and the lower bound keeps a zero size from making a
// degenerate shape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry3D& geometry) {
  if (const auto* box = std::get_if<BoxGeometry3D>(&geometry)) {
    // btBoxShape wants half extents, while the geometry holds full edges: a size of (2, -4, 0)
    // becomes (1, 2, 0.0001).
    glm::vec3 half = glm::max(glm::abs(box->size) * 0.5f, glm::vec3(1e-4f));
    return std::make_unique<btBoxShape>(ToBt(half));
  }
  float radius = std::max(std::abs(std::get<SphereGeometry3D>(geometry).radius), 1e-4f);
  return std::make_unique<btSphereShape>(radius);
}

}  // namespace

struct PhysicsWorld3D::Impl {
  // Bullet holds raw pointers to the body and shape. Both are on the heap, so their addresses stay
  // put when the slot vector grows. The shape is declared before the body so that the body, which
  // points to it, is destroyed first.
  struct Slot {
    // Raised when CreateBody fills the slot, not when the body is destroyed; a null `body` is what
    // marks the slot as free meanwhile.
    std::uint32_t generation = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    BodyType3D type = BodyType3D::Static;
    // Kept while the body is static or kinematic, when Bullet is given mass 0, so that a later
    // switch to Dynamic restores it.
    float mass = 1.0f;
    bool trigger = false;
    std::uint64_t user = 0;
    AxisLocks3D freezePosition;
    bool gravity = true;
  };

  PhysicsSettings3D settings;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four objects above, so it must stay declared after them: members are
  // built in order and destroyed in reverse.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::set<std::pair<BodyId3D, BodyId3D>> contacts;  // (trigger, other)
  std::function<void(const TriggerEvent3D&)> handler;
  // Frame time not yet simulated, in the same unit as `fixedStep`.
  float accumulated = 0.0f;

  // Resolves a handle, or returns null if it is empty, out of range, from an earlier use of the
  // slot, or of a destroyed body. The pointer leads into `slots`, so a CreateBody that grows the
  // vector invalidates it.
  const Slot* Find(BodyId3D id) const {
    if (!id || id.index >= slots.size() || slots[id.index].generation != id.generation || !slots[id.index].body)
      return nullptr;
    return &slots[id.index];
  }
  Slot* Find(BodyId3D id) { return const_cast<Slot*>(std::as_const(*this).Find(id)); }

  BodyId3D IdOf(const btCollisionObject* object) const {
    // Bullet's user index is signed. A negative one, such as the -1 of the cast probe, wraps to a
    // huge unsigned value and fails the range check, giving an empty handle.
    auto index = static_cast<std::uint32_t>(object->getUserIndex());
    if (index >= slots.size()) return {};
    return {index, slots[index].generation};
  }

  // Rebuilds what Bullet derives from the body type. The body must already be in the world, since
  // the first step is to remove it.
  void ApplyType(Slot& slot) {
    btRigidBody& body = *slot.body;
    // addRigidBody chooses the collision filter group and the internal body lists from the static
    // and kinematic flags, so these must change while the body is outside the world.
    world.removeRigidBody(&body);
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    // Bullet treats mass 0 as immovable, so only dynamic bodies get a mass and an inertia.
    float mass = 0.0f;
    if (slot.type == BodyType3D::Dynamic) {
      mass = slot.mass;
      slot.shape->calculateLocalInertia(mass, inertia);
    } else {
      flags |= slot.type == BodyType3D::Static ? btCollisionObject::CF_STATIC_OBJECT
                                               : btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Contacts are still detected for such a body, which UpdateTriggers relies on, but the solver
    // does not push anything apart.
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Bodies never fall asleep. This has to precede addRigidBody, which tries to put static bodies
    // to sleep; Bullet leaves this state in place when asked for an ordinary one.
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);
    // Comes last because addRigidBody may itself assign the world's gravity, and because the
    // gravity force depends on the mass set above.
    ApplyGravity(slot);
  }

  // A body without gravity keeps none when the world's changes or the body is added again.
  void ApplyGravity(Slot& slot) {
    btRigidBody& body = *slot.body;
    if (slot.gravity) {
      // The flag decides whether later world gravity changes reach the body; the setGravity call
      // takes care of the value in force now.
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world.getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }

  // Gathers the overlaps left by the last step and reports the difference from the step before:
  // begins first, then ends.
  void UpdateTriggers() {
    std::set<std::pair<BodyId3D, BodyId3D>> now;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      bool touching = false;
      // Bullet keeps contact points for shapes that are merely close, with a positive distance.
      // Only a distance of 0 or less counts as touching.
      for (int p = 0; p < manifold->getNumContacts(); ++p)
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) touching = true;
      if (!touching) continue;
      BodyId3D a = IdOf(manifold->getBody0());
      BodyId3D b = IdOf(manifold->getBody1());
      const Slot* sa = Find(a);
      const Slot* sb = Find(b);
      if (!sa || !sb) continue;
      // Pairs are stored with the trigger first, so two touching triggers make two entries, and
      // the set folds several manifolds of one pair into one.
      if (sa->trigger) now.insert({a, b});
      if (sb->trigger) now.insert({b, a});
    }
    // Events are built in full before the first handler runs. They carry their user values with
    // them, so an event still arrives complete if an earlier handler destroyed one of its bodies,
    // though that handle then no longer resolves.
    std::vector<TriggerEvent3D> events;
    for (const auto& pair : now)
      if (!contacts.contains(pair)) events.push_back(Event(TriggerPhase3D::Begin, pair));
    for (const auto& pair : contacts)
      if (!now.contains(pair)) events.push_back(Event(TriggerPhase3D::End, pair));
    // Stored before any handler runs, because DestroyBody erases from this set. It is also updated
    // without a handler, so one installed later gets no Begin for overlaps that already exist.
    contacts = std::move(now);
    if (!handler) return;
    for (const auto& event : events) handler(event);
  }

  TriggerEvent3D Event(TriggerPhase3D phase, const std::pair<BodyId3D, BodyId3D>& pair) const {
    TriggerEvent3D event;
    event.phase = phase;
    event.self = pair.first;
    event.other = pair.second;
    if (const Slot* s = Find(pair.first)) event.selfUser = s->user;
    if (const Slot* s = Find(pair.second)) event.otherUser = s->user;
    return event;
  }

  CastHit3D HitFor(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                   float distance) const {
    CastHit3D hit;
    hit.body = IdOf(object);
    if (const Slot* slot = Find(hit.body)) {
      hit.user = slot->user;
      hit.trigger = slot->trigger;
    }
    hit.point = FromBt(point);
    hit.normal = FromBt(normal);
    hit.distance = distance;
    return hit;
  }
};

PhysicsWorld3D::PhysicsWorld3D(const PhysicsSettings3D& settings) : impl_(std::make_unique<Impl>()) {
  impl_->settings = settings;
  impl_->world.setGravity(ToBt(settings.gravity));
}

// Slots are declared after the world and so are destroyed before it. The bodies are therefore
// removed here, or the world would be left with dangling pointers.
PhysicsWorld3D::~PhysicsWorld3D() {
  for (auto& slot : impl_->slots)
    if (slot.body) impl_->world.removeRigidBody(slot.body.get());
}

void PhysicsWorld3D::SetGravity(glm::vec3 gravity) {
  impl_->settings.gravity = gravity;
  // Bullet passes the new value on to bodies in its non-static list, skipping those with the
  // disable flag. A static body picks it up through ApplyType when it becomes dynamic.
  impl_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld3D::SetUseGravity(BodyId3D body, bool use) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot) return;
  slot->gravity = use;
  impl_->ApplyGravity(*slot);
}

glm::vec3 PhysicsWorld3D::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld3D::SetTriggerHandler(std::function<void(const TriggerEvent3D&)> handler) {
  impl_->handler = std::move(handler);
}

// Time short of a full step carries over: with a step of 0.02, a frame of 0.05 runs two steps and
// leaves about 0.01.
int PhysicsWorld3D::Advance(float frameDt) {
  if (!std::isfinite(frameDt) || frameDt <= 0.0f) return 0;
  const float step = impl_->settings.fixedStep;
  impl_->accumulated += frameDt;
  int steps = 0;
  while (impl_->accumulated >= step && steps < impl_->settings.maxStepsPerAdvance) {
    impl_->accumulated -= step;
    Step();
    ++steps;
  }
  // After a long frame the backlog is dropped down to one step at most, so that slow frames do not
  // pile up work. With a step of 0.02 and a limit of 8, a frame of 1.0 simulates 0.16 and keeps
  // 0.02 of the remaining 0.84.
  if (steps == impl_->settings.maxStepsPerAdvance) impl_->accumulated = std::min(impl_->accumulated, step);
  return steps;
}

void PhysicsWorld3D::Step() {
  // With 0 substeps Bullet runs exactly one step of the given length and keeps no time of its own,
  // which leaves the accumulator in Advance as the only one.
  impl_->world.stepSimulation(impl_->settings.fixedStep, 0, impl_->settings.fixedStep);
  impl_->UpdateTriggers();
}

BodyId3D PhysicsWorld3D::CreateBody(const BodyDef3D& def) {
  std::uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(impl_->slots.size());
    impl_->slots.emplace_back();
  }
  Impl::Slot& slot = impl_->slots[index];
  // Generation 0 means no body, so a counter that wraps round skips to 1. A brand new slot also
  // starts at 1.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.shape = MakeShape(def.geometry);
  slot.type = def.type;
  slot.mass = std::isfinite(def.mass) && def.mass > 0.0f ? def.mass : 1.0f;
  slot.trigger = def.trigger;
  slot.user = def.user;
  slot.freezePosition = def.freezePosition;
  // Built with mass 0 and no motion state; ApplyType sets the real mass and inertia, and poses are
  // read straight from the body.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
  info.m_startWorldTransform = btTransform(ToBt(def.rotation), ToBt(def.position));
  info.m_friction = def.friction;
  info.m_restitution = def.restitution;
  info.m_linearDamping = std::clamp(def.linearDrag, 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(def.angularDrag, 0.0f, 1.0f);
  slot.body = std::make_unique<btRigidBody>(info);
  slot.body->setUserIndex(static_cast<int>(index));
  // Added first only because ApplyType starts by removing the body from the world.
  impl_->world.addRigidBody(slot.body.get());
  impl_->ApplyType(slot);
  // The factors must be set before the velocities below, which are multiplied by them.
  slot.body->setLinearFactor(Factor(def.freezePosition));
  slot.body->setAngularFactor(Factor(def.freezeRotation));
  BodyId3D id{index, slot.generation};
  SetVelocity(id, def.velocity);
  SetAngularVelocity(id, def.angularVelocity);
  return id;
}

void PhysicsWorld3D::DestroyBody(BodyId3D body) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot) return;
  // Order matters: the world lets go of the body first, then the body is freed, then the shape it
  // points to.
  impl_->world.removeRigidBody(slot->body.get());
  slot->body.reset();
  slot->shape.reset();
  // Without this, the next UpdateTriggers would find the pairs missing and send End events for a
  // body that is gone.
  std::erase_if(impl_->contacts, [&](const auto& pair) { return pair.first == body || pair.second == body; });
  impl_->freeSlots.push_back(body.index);
}

bool PhysicsWorld3D::Exists(BodyId3D body) const { return impl_->Find(body) != nullptr; }

std::size_t PhysicsWorld3D::BodyCount() const { return impl_->slots.size() - impl_->freeSlots.size(); }

// An absent body reads as Static, so use Exists to tell the two apart.
BodyType3D PhysicsWorld3D::Type(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? slot->type : BodyType3D::Static;
}

void PhysicsWorld3D::SetType(BodyId3D body, BodyType3D type) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot || slot->type == type) return;
  slot->type = type;
  impl_->ApplyType(*slot);
  // Leftover motion is cleared, so a body that later becomes dynamic again starts from rest.
  if (type != BodyType3D::Dynamic) {
    slot->body->setLinearVelocity(btVector3(0, 0, 0));
    slot->body->setAngularVelocity(btVector3(0, 0, 0));
  }
}

glm::vec3 PhysicsWorld3D::Position(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? FromBt(slot->body->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld3D::Rotation(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? FromBt(slot->body->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld3D::SetPose(BodyId3D body, glm::vec3 position, glm::quat rotation) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot) return;
  btTransform transform(ToBt(rotation), ToBt(position));
  slot->body->setWorldTransform(transform);
  slot->body->setInterpolationWorldTransform(transform);
  // Refreshes the broadphase box at once, so casts made before the next step find the body at its
  // new place.
  impl_->world.updateSingleAabb(slot->body.get());
}

glm::vec3 PhysicsWorld3D::Velocity(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? FromBt(slot->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld3D::SetVelocity(BodyId3D body, glm::vec3 velocity) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot || slot->type == BodyType3D::Static) return;
  slot->body->setLinearVelocity(ToBt(velocity) * slot->body->getLinearFactor());
}

glm::vec3 PhysicsWorld3D::AngularVelocity(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? FromBt(slot->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld3D::SetAngularVelocity(BodyId3D body, glm::vec3 velocity) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot || slot->type == BodyType3D::Static) return;
  slot->body->setAngularVelocity(ToBt(velocity) * slot->body->getAngularFactor());
}

void PhysicsWorld3D::SetFreeze(BodyId3D body, AxisLocks3D position, AxisLocks3D rotation) {
  Impl::Slot* slot = impl_->Find(body);
  if (!slot) return;
  slot->freezePosition = position;
  slot->body->setLinearFactor(Factor(position));
  slot->body->setAngularFactor(Factor(rotation));
  // The factors only scale forces and impulses applied from now on. Speed already present along a
  // newly frozen axis has to be removed here, or the body would keep drifting.
  slot->body->setLinearVelocity(slot->body->getLinearVelocity() * Factor(position));
  slot->body->setAngularVelocity(slot->body->getAngularVelocity() * Factor(rotation));
}

bool PhysicsWorld3D::IsTrigger(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot && slot->trigger;
}

std::uint64_t PhysicsWorld3D::User(BodyId3D body) const {
  const Impl::Slot* slot = impl_->Find(body);
  return slot ? slot->user : 0;
}

bool PhysicsWorld3D::RayCast(glm::vec3 origin, glm::vec3 direction, float length, CastHit3D* hit) const {
  // The negated comparison also rejects a NaN length.
  if (glm::length(direction) < 1e-6f || !(length > 0.0f)) return false;
  glm::vec3 dir = glm::normalize(direction);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * length);
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  if (hit)
    *hit = impl_->HitFor(callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                         callback.m_closestHitFraction * length);
  return true;
}

std::vector<CastHit3D> PhysicsWorld3D::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                     float length) const {
  std::vector<CastHit3D> hits;
  if (!(radius > 0.0f) || !(length >= 0.0f)) return hits;
  // A direction too short to normalise becomes zero, which skips the sweep and leaves a plain
  // overlap test at the origin. A length of 0 does the same.
  glm::vec3 dir = glm::length(direction) < 1e-6f ? glm::vec3(0.0f) : glm::normalize(direction);
  btSphereShape sphere(radius);
  const Impl& impl = *impl_;

  // Bodies the sphere already overlaps at its start.
  struct Overlap : btCollisionWorld::ContactResultCallback {
    const Impl* impl;
    std::vector<CastHit3D>* hits;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet may pass the pair in either order. The probe is the side with a negative user
      // index, as bodies carry their slot index.
      const btCollisionObject* other =
          a->getCollisionObject()->getUserIndex() < 0 ? b->getCollisionObject() : a->getCollisionObject();
      hits->push_back(impl->HitFor(other, point.getPositionWorldOnB(), point.m_normalWorldOnB, 0.0f));
      return 0;
    }
  } overlap;
  overlap.impl = &impl;
  overlap.hits = &hits;
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
  probe.setUserIndex(-1);
  impl_->world.contactTest(&probe, overlap);

  // Bodies met along the way.
  if (length > 0.0f && glm::length(dir) > 0.0f) {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
      const Impl* impl;
      std::vector<CastHit3D>* hits;
      float length = 0;
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // For convex shapes such as boxes and spheres, Bullet fills these "local" fields in world
        // space, so they need no transform.
        hits->push_back(impl->HitFor(result.m_hitCollisionObject, result.m_hitPointLocal, result.m_hitNormalLocal,
                                     result.m_hitFraction * length));
        // `m_closestHitFraction` is left untouched as well; lowering it would make Bullet skip the
        // bodies farther away.
        return 1;  // keep looking for more
      }
    } sweep;
    sweep.impl = &impl;
    sweep.hits = &hits;
    sweep.length = length;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    impl_->world.convexSweepTest(&sphere, from, to, sweep);
  }

  // A body can appear several times, through multiple contact points or in both passes. After
  // sorting, the first entry for a body is its nearest, and stability lets an overlap hit win over
  // a sweep hit that is also at 0.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  std::vector<CastHit3D> unique;
  for (const auto& hit : hits)
    if (std::none_of(unique.begin(), unique.end(), [&](const auto& u) { return u.body == hit.body; }))
      unique.push_back(hit);
  return unique;
}

}  // namespace tessarel
