/*
 * Wraps a Box2D world behind handles: a call on a body looks up its record with Find, ignores
 * absent handles and non-finite input, and converts between world units and Box2D's metres on the
 * way in and out. Advance and Step both lead to RunStep, which runs the hook, moves followed
 * bodies, simulates, then updates and delivers triggers. The busy flag keeps these two from
 * nesting. MoveTo leaves a target in the body's record; StartFollowing turns it into a velocity
 * and FinishFollowing clears it. Whatever makes Box2D recompute a body's mass must be followed by
 * ApplyMass, or the stated mass is lost.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics_world_2d_state.h"

namespace tessarel {
namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float FiniteOr(float v, float fallback) { return Finite(v) ? v : fallback; }
// NaN, infinities and negatives all give the fallback: NonNegative(-0.5, 0) is 0. Box2D asserts
// that the damping values in a body definition are finite and not negative.
float NonNegative(float v, float fallback) { return Finite(v) && v >= 0 ? v : fallback; }

b2BodyType ToBox2D(BodyType2D type) {
  switch (type) {
    case BodyType2D::Static:
      return b2_staticBody;
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Dynamic:
      return b2_dynamicBody;
  }
  // Reached only by a value outside the enumerators, such as a bad cast; such a body stays still.
  return b2_staticBody;
}

// Every later division by the step or the scale relies on these ranges. The tests are written as
// "not (finite and positive)" so that NaN takes the default as well.
PhysicsSettings2D Checked(PhysicsSettings2D settings) {
  const PhysicsSettings2D defaults;
  if (!(Finite(settings.pixelsPerMetre) && settings.pixelsPerMetre > 0)) settings.pixelsPerMetre = 1.0f;
  if (!Finite(settings.gravity)) settings.gravity = defaults.gravity;
  if (!(Finite(settings.fixedStep) && settings.fixedStep > 0)) settings.fixedStep = defaults.fixedStep;
  settings.maxStepsPerAdvance = std::max(1, settings.maxStepsPerAdvance);
  settings.velocityIterations = std::max(1, settings.velocityIterations);
  settings.positionIterations = std::max(1, settings.positionIterations);
  // RunStep divides the fixed step by this number, so it must be at least 1.
  settings.subSteps = std::clamp(settings.subSteps, 1, 8);
  return settings;
}

// Sets a flag for the length of a scope, also when a hook throws.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag outright instead of restoring its old value, so a caller must have found it
  // false before making the scope.
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// State
// ----------------------------------------------------------------------------------------------------------------

PhysicsWorld2D::State::State(const PhysicsSettings2D& given) : settings(Checked(given)) {
  // ToMetres reads the settings, so they have to be checked and stored before the world is made.
  world = std::make_unique<b2World>(ToMetres(settings.gravity));
  // Box2D keeps just the pointer; the filter has to outlive the world.
  world->SetContactFilter(&filter);
  world->SetContinuousPhysics(settings.continuous);
  // Forces are cleared after the whole fixed step, not after each of its parts.
  world->SetAutoClearForces(false);
}

// A handle is good only while its generation matches the slot's. If slot 3 is freed at generation
// 1 it moves on to 2, so an old {3, 1} finds nothing even after the slot has a new body.
PhysicsWorld2D::State::Body* PhysicsWorld2D::State::Find(BodyId2D id) {
  if (!id || id.index >= bodies.size()) return nullptr;
  Body& body = bodies[id.index];
  return body.body && body.generation == id.generation ? &body : nullptr;
}

// Casting const away does no harm here: the other overload only reads, and the result is const
// again.
const PhysicsWorld2D::State::Body* PhysicsWorld2D::State::Find(BodyId2D id) const {
  return const_cast<State*>(this)->Find(id);
}

PhysicsWorld2D::State::Shape* PhysicsWorld2D::State::Find(ShapeId2D id) {
  if (!id || id.index >= shapes.size()) return nullptr;
  Shape& shape = shapes[id.index];
  return shape.alive && shape.generation == id.generation ? &shape : nullptr;
}

const PhysicsWorld2D::State::Shape* PhysicsWorld2D::State::Find(ShapeId2D id) const {
  return const_cast<State*>(this)->Find(id);
}

// The user data holds the slot index plus one, which leaves 0 to mean that none was set. The cast
// is there because GetUserData is not a const method.
std::uint32_t PhysicsWorld2D::State::ShapeIndexOf(const b2Fixture* fixture) {
  return static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer - 1);
}

// Reuses the slot freed last before growing the list. A reused slot keeps the generation FreeBody
// gave it, which is what tells its new handle from the old ones.
std::uint32_t PhysicsWorld2D::State::AllocateBody() {
  if (freeBodies.empty()) {
    bodies.emplace_back();
    return static_cast<std::uint32_t>(bodies.size() - 1);
  }
  const std::uint32_t index = freeBodies.back();
  freeBodies.pop_back();
  return index;
}

std::uint32_t PhysicsWorld2D::State::AllocateShape() {
  if (freeShapes.empty()) {
    shapes.emplace_back();
    return static_cast<std::uint32_t>(shapes.size() - 1);
  }
  const std::uint32_t index = freeShapes.back();
  freeShapes.pop_back();
  return index;
}

void PhysicsWorld2D::State::FreeBody(std::uint32_t index) {
  Body& body = bodies[index];
  // Read before the record is reset, since the reset would lose it. At 4294967295 the sum wraps to
  // 0, and the slot goes on with 1.
  const std::uint32_t generation = body.generation + 1;
  body = Body{};
  body.generation = generation == 0 ? 1 : generation;  // 0 is the absent handle
  freeBodies.push_back(index);
}

void PhysicsWorld2D::State::FreeShape(std::uint32_t index) {
  Shape& shape = shapes[index];
  const std::uint32_t generation = shape.generation + 1;
  shape = Shape{};
  shape.generation = generation == 0 ? 1 : generation;
  freeShapes.push_back(index);
}

// Needed after a change of type, fixed rotation or stated mass. Static and kinematic bodies are
// skipped, as Box2D gives them no mass; their record still holds the stated one for when they turn
// dynamic.
void PhysicsWorld2D::State::ApplyMass(Body& record) {
  b2Body* body = record.body;
  if (body->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from the densities; the game states the mass, so keep the centre the shapes give and scale
  // mass and inertia to it.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  // Box2D reports inertia about the body's origin, but only the part about the centre scales with
  // mass. With mass 4, centre (1, 0) and inertia 6, the centred part is 6 - 4 = 2; for a stated
  // mass of 2 it halves to 1, and the shift back adds 2 * 1, giving 3.
  const float centred = data.I - data.mass * b2Dot(data.center, data.center);
  const float scale = record.mass / data.mass;
  data.mass = record.mass;
  data.I = centred * scale + data.mass * b2Dot(data.center, data.center);
  // Box2D asserts that the inertia about the centre stays positive; compute it as it will.
  if (!(data.I - data.mass * b2Dot(data.center, data.center) > 0.0f)) data.I = 0.0f;
  body->SetMassData(&data);
}

// Time
// -----------------------------------------------------------------------------------------------------------------

void PhysicsWorld2D::State::RunStep(const std::function<void(float)>& beforeStep) {
  // Callers hold the busy flag, so neither the hook nor a trigger handler can start another step
  // inside this one.
  const float dt = settings.fixedStep;
  if (beforeStep) beforeStep(dt);
  // Runs after the hook, so that a MoveTo made there takes effect in this same step.
  StartFollowing(dt);
  // Kinematic bodies were given the velocity that takes them to their targets in `dt`; the sub-steps add up to it.
  const float part = dt / static_cast<float>(settings.subSteps);
  for (int i = 0; i < settings.subSteps; ++i)
    world->Step(part, settings.velocityIterations, settings.positionIterations);
  // Waits until the last sub-step, so a force acts over the whole fixed step and not just its
  // first part.
  world->ClearForces();
  FinishFollowing();
  // Comes after FinishFollowing, so overlaps are tested where the followed bodies landed.
  UpdateTriggers(dt);
  Deliver();
}

void PhysicsWorld2D::State::StartFollowing(float dt) {
  for (Body& record : bodies) {
    if (!record.body || !record.target) continue;
    b2Body* body = record.body;
    if (body->GetType() != b2_kinematicBody) continue;
    const b2Vec2 to = ToMetres(record.target->position);
    // Takes the shorter way round. From 0.1 to 6.2 radians the difference is 6.1, and the
    // remainder by a full turn is about -0.18, so the body turns slightly back instead of almost
    // all the way round.
    const float turn = std::remainder(record.target->angle - body->GetAngle(), 2.0f * std::numbers::pi_v<float>);
    // A target 0.1 m away with a step of 0.02 s gives 5 m/s; four sub-steps of 0.005 s then cover
    // 0.025 m each.
    body->SetLinearVelocity((1.0f / dt) * (to - body->GetPosition()));
    body->SetAngularVelocity(turn / dt);
    // Box2D does not move a sleeping body, whatever its velocity.
    body->SetAwake(true);
  }
}

void PhysicsWorld2D::State::FinishFollowing() {
  for (Body& record : bodies) {
    if (!record.body || !record.target) continue;
    b2Body* body = record.body;
    if (body->GetType() == b2_kinematicBody) {
      // Land on the target itself, not a rounding away from it, and stand there.
      body->SetTransform(ToMetres(record.target->position), record.target->angle);
      body->SetLinearVelocity(b2Vec2_zero);
      body->SetAngularVelocity(0.0f);
    }
    // Dropped for every type: a target set before the body stopped being kinematic is forgotten,
    // not carried out if it turns kinematic later.
    record.target.reset();
  }
}

// Wakes every dynamic body near a body that was moved by hand, which Box2D would leave asleep in the air.
void PhysicsWorld2D::State::WakeAround(b2Body* moved) {
  struct Waker final : b2QueryCallback {
    b2Body* moved = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture->GetBody() != moved) fixture->GetBody()->SetAwake(true);
      // True keeps the query going; false would stop it at the first fixture.
      return true;
    }
  } waker;
  waker.moved = moved;
  // A disabled body has no broad-phase proxies, and GetAABB asserts that there is one.
  if (!moved->IsEnabled()) return;
  for (b2Fixture* fixture = moved->GetFixtureList(); fixture; fixture = fixture->GetNext())
    world->QueryAABB(&waker, fixture->GetAABB(0));
}

// World
// ----------------------------------------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(const PhysicsSettings2D& settings) : state_(std::make_unique<State>(settings)) {}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
PhysicsWorld2D::~PhysicsWorld2D() {
  // The world goes first: destroying it may still consult the filter.
  state_->world.reset();
}

const PhysicsSettings2D& PhysicsWorld2D::settings() const { return state_->settings; }

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
  if (!Finite(gravity)) return;
  state_->settings.gravity = gravity;
  state_->world->SetGravity(state_->ToMetres(gravity));
}

const PhysicsLayers& PhysicsWorld2D::layers() const { return state_->layers; }

void PhysicsWorld2D::SetLayers(const PhysicsLayers& layers) {
  state_->layers = layers;
  for (auto& shape : state_->shapes)
    for (b2Fixture* fixture : shape.fixtures) fixture->Refilter();
}

// Deliver works on its own copy, so a handler set from within a handler takes over at the next
// delivery. Events delivered while no handler is set are discarded.
void PhysicsWorld2D::SetTriggerHandler(TriggerHandler2D handler) { state_->handler = std::move(handler); }

int PhysicsWorld2D::Advance(float frameDt, const std::function<void(float)>& beforeStep) {
  State& s = *state_;
  // A nested call drops its frame time too; nothing is added to the accumulator.
  if (s.busy) return 0;
  BusyScope busy(s.busy);
  // Sends the ends queued since the last step by disabling or destroying, even when this frame is
  // too short for a step.
  s.Deliver();
  if (Finite(frameDt) && frameDt > 0) s.accumulator += frameDt;
  const double step = s.settings.fixedStep;
  // Frame times add up with rounding; a hair short of a step still counts as one.
  const double slack = step * 1e-6;
  int steps = 0;
  while (s.accumulator + slack >= step && steps < s.settings.maxStepsPerAdvance) {
    // Paid for before the step runs, so a hook that throws does not leave the same step due again.
    // The slack may have let in a sum just under one step, which would otherwise go below zero
    // here.
    s.accumulator = std::max(0.0, s.accumulator - step);
    s.RunStep(beforeStep);
    ++steps;
  }
  // Reached with whole steps left only when the cap stopped the loop. With a step of 0.02 and a
  // cap of 8, a frame of 0.25 runs 0.16, and of the 0.09 left only 0.01 is kept.
  if (s.accumulator >= step) s.accumulator = std::fmod(s.accumulator, step);
  return steps;
}

void PhysicsWorld2D::Step(const std::function<void(float)>& beforeStep) {
  State& s = *state_;
  if (s.busy) return;
  BusyScope busy(s.busy);
  s.Deliver();
  s.RunStep(beforeStep);
}

// Bodies
// ---------------------------------------------------------------------------------------------------------------

BodyId2D PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
  State& s = *state_;
  const std::uint32_t index = s.AllocateBody();
  State::Body& record = s.bodies[index];
  b2BodyDef bd;
  bd.type = ToBox2D(def.type);
  bd.position = Finite(def.pose.position) ? s.ToMetres(def.pose.position) : b2Vec2_zero;
  bd.angle = FiniteOr(def.pose.angle, 0.0f);
  bd.linearVelocity = Finite(def.velocity) ? s.ToMetres(def.velocity) : b2Vec2_zero;
  bd.angularVelocity = FiniteOr(def.angularVelocity, 0.0f);
  bd.linearDamping = NonNegative(def.linearDrag, 0.0f);
  bd.angularDamping = NonNegative(def.angularDrag, 0.0f);
  bd.gravityScale = FiniteOr(def.gravityScale, 1.0f);
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  bd.allowSleep = def.canSleep;
  bd.enabled = def.enabled;
  // Stored plus one, so that slot 0 differs from a body without user data.
  bd.userData.pointer = index + 1;
  record.body = s.world->CreateBody(&bd);
  record.mass = Finite(def.mass) && def.mass > 0 ? def.mass : 1.0f;
  record.follow = def.follow;
  record.user = def.user;
  s.ApplyMass(record);
  return s.BodyIdOf(index);
}

void PhysicsWorld2D::DestroyBody(BodyId2D id) {
  State& s = *state_;
  State::Body* record = s.Find(id);
  if (!record) return;
  // Loops over a copy, so DestroyShapeNow is free to edit the record's own list. Shapes go before
  // the body, because Box2D destroys a body's fixtures along with it, and FreeBody goes last,
  // because it clears the record used until then.
  for (std::uint32_t shape : std::vector<std::uint32_t>(record->shapes)) s.DestroyShapeNow(shape);
  s.world->DestroyBody(record->body);
  s.FreeBody(id.index);
}

bool PhysicsWorld2D::Exists(BodyId2D id) const { return state_->Find(id) != nullptr; }

BodyType2D PhysicsWorld2D::Type(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  if (!record) return BodyType2D::Static;
  switch (record->body->GetType()) {
    case b2_kinematicBody:
      return BodyType2D::Kinematic;
    case b2_dynamicBody:
      return BodyType2D::Dynamic;
    default:
      return BodyType2D::Static;
  }
}

void PhysicsWorld2D::SetType(BodyId2D id, BodyType2D type) {
  State::Body* record = state_->Find(id);
  if (!record || record->body->GetType() == ToBox2D(type)) return;
  record->body->SetType(ToBox2D(type));
  // Box2D's SetType recomputes mass from the densities, so the stated mass has to be put back.
  state_->ApplyMass(*record);
  record->body->SetAwake(true);
}

bool PhysicsWorld2D::IsEnabled(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  return record && record->body->IsEnabled();
}

void PhysicsWorld2D::SetEnabled(BodyId2D id, bool enabled) {
  State::Body* record = state_->Find(id);
  if (!record || record->body->IsEnabled() == enabled) return;
  // Ends the contacts now instead of leaving them to the next step's comparison, which would see
  // no change if the body were enabled again before then.
  if (!enabled)
    for (std::uint32_t shape : record->shapes) state_->EndContactsOf(shape);
  record->body->SetEnabled(enabled);
}

std::uint64_t PhysicsWorld2D::User(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  return record ? record->user : 0;
}

Pose2D PhysicsWorld2D::GetPose(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  if (!record) return {};
  // The angle is not wrapped: a body that has turned twice reads about 12.57, not 0.
  return {state_->ToUnits(record->body->GetPosition()), record->body->GetAngle()};
}

void PhysicsWorld2D::SetPose(BodyId2D id, const Pose2D& pose) {
  State::Body* record = state_->Find(id);
  if (!record || !Finite(pose.position) || !Finite(pose.angle)) return;
  // Without this, the next step would carry the body off to an earlier MoveTo target.
  record->target.reset();
  // What rested on it where it was wakes too, or it would hang in the air it left.
  if (record->body->GetType() != b2_dynamicBody) state_->WakeAround(record->body);
  record->body->SetTransform(state_->ToMetres(pose.position), pose.angle);
  if (record->body->GetType() == b2_dynamicBody)
    record->body->SetAwake(true);
  else
    state_->WakeAround(record->body);
}

// The target is only stored here, so of several calls before a step the last one wins.
void PhysicsWorld2D::MoveTo(BodyId2D id, const Pose2D& pose) {
  State::Body* record = state_->Find(id);
  if (!record || !Finite(pose.position) || !Finite(pose.angle)) return;
  if (record->body->GetType() == b2_kinematicBody && record->follow == FollowMode2D::Velocity)
    record->target = pose;
  else
    SetPose(id, pose);
}

void PhysicsWorld2D::SetFollowMode(BodyId2D id, FollowMode2D mode) {
  // A target already waiting is still followed in the next step, even if the mode is now Teleport;
  // StartFollowing does not look at the mode.
  if (State::Body* record = state_->Find(id)) record->follow = mode;
}

glm::vec2 PhysicsWorld2D::Velocity(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  return record ? state_->ToUnits(record->body->GetLinearVelocity()) : glm::vec2{0.0f};
}

void PhysicsWorld2D::SetVelocity(BodyId2D id, glm::vec2 velocity) {
  State::Body* record = state_->Find(id);
  if (!record || !Finite(velocity)) return;
  // StartFollowing would overwrite the new velocity if a target remained.
  record->target.reset();
  record->body->SetLinearVelocity(state_->ToMetres(velocity));
}

float PhysicsWorld2D::AngularVelocity(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  return record ? record->body->GetAngularVelocity() : 0.0f;
}

void PhysicsWorld2D::SetAngularVelocity(BodyId2D id, float radiansPerSecond) {
  State::Body* record = state_->Find(id);
  if (!record || !Finite(radiansPerSecond)) return;
  // Drops the whole target, so the body no longer travels to its position either.
  record->target.reset();
  record->body->SetAngularVelocity(radiansPerSecond);
}

void PhysicsWorld2D::AddForce(BodyId2D id, glm::vec2 force) {
  State::Body* record = state_->Find(id);
  // The force stays on the body until RunStep clears it: one added in the hook acts in that step,
  // one added by a trigger handler in the next.
  if (record && Finite(force)) record->body->ApplyForceToCenter(state_->ToMetres(force), true);
}

void PhysicsWorld2D::AddImpulse(BodyId2D id, glm::vec2 impulse) {
  State::Body* record = state_->Find(id);
  if (record && Finite(impulse)) record->body->ApplyLinearImpulseToCenter(state_->ToMetres(impulse), true);
}

float PhysicsWorld2D::Mass(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  // The stated mass, not Box2D's, which is 0 for static and kinematic bodies.
  return record ? record->mass : 0.0f;
}

void PhysicsWorld2D::SetMass(BodyId2D id, float mass) {
  State::Body* record = state_->Find(id);
  if (!record || !Finite(mass) || mass <= 0) return;
  record->mass = mass;
  state_->ApplyMass(*record);
}

void PhysicsWorld2D::SetLinearDrag(BodyId2D id, float drag) {
  State::Body* record = state_->Find(id);
  if (record && Finite(drag) && drag >= 0) record->body->SetLinearDamping(drag);
}

void PhysicsWorld2D::SetAngularDrag(BodyId2D id, float drag) {
  State::Body* record = state_->Find(id);
  if (record && Finite(drag) && drag >= 0) record->body->SetAngularDamping(drag);
}

void PhysicsWorld2D::SetGravityScale(BodyId2D id, float scale) {
  State::Body* record = state_->Find(id);
  if (record && Finite(scale)) {
    record->body->SetGravityScale(scale);
    // A sleeping body would not feel its new gravity until something else woke it.
    record->body->SetAwake(true);
  }
}

void PhysicsWorld2D::SetFixedRotation(BodyId2D id, bool fixed) {
  State::Body* record = state_->Find(id);
  if (!record || record->body->IsFixedRotation() == fixed) return;
  record->body->SetFixedRotation(fixed);
  // Box2D's SetFixedRotation recomputes mass from the densities as well.
  state_->ApplyMass(*record);
}

void PhysicsWorld2D::SetBullet(BodyId2D id, bool bullet) {
  if (State::Body* record = state_->Find(id)) record->body->SetBullet(bullet);
}

void PhysicsWorld2D::SetCanSleep(BodyId2D id, bool canSleep) {
  if (State::Body* record = state_->Find(id)) record->body->SetSleepingAllowed(canSleep);
}

bool PhysicsWorld2D::IsAwake(BodyId2D id) const {
  const State::Body* record = state_->Find(id);
  return record && record->body->IsAwake();
}

void PhysicsWorld2D::WakeUp(BodyId2D id) {
  if (State::Body* record = state_->Find(id)) record->body->SetAwake(true);
}

}  // namespace tessarel
