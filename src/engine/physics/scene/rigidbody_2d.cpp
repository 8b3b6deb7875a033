/*
 * Keeps a body's settings in fields and mirrors them to the solver while a body exists there. Each
 * setter writes its field first, then passes the value on if World() finds a live body, so
 * settings made earlier are not lost. Velocity and pose are read back from the solver when they
 * can be, since it changes them as it steps. Angles are degrees here and radians in the solver.
 */
#include "engine/physics/scene/rigidbody_2d.h"

#include <cmath>
#include <numbers>

#include "engine/physics/scene/physics_system_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void Rigidbody2D::Describe(Type<Rigidbody2D>& type) {
  type.Field("bodyType", &Rigidbody2D::type_);
  type.Field("mass", &Rigidbody2D::mass_);
  type.Field("drag", &Rigidbody2D::drag_);
  type.Field("angularDrag", &Rigidbody2D::angularDrag_);
  type.Field("gravityScale", &Rigidbody2D::gravityScale_);
  type.Field("fixedRotation", &Rigidbody2D::fixedRotation_);
  type.Field("bullet", &Rigidbody2D::bullet_);
  type.Field("neverSleeps", &Rigidbody2D::neverSleeps_);
  type.Field("velocity", &Rigidbody2D::velocity_);
  type.Field("angularVelocity", &Rigidbody2D::angularVelocity_);
}
TESSAREL_REGISTER(Rigidbody2D);

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->Forget(*this);
}

void Rigidbody2D::OnEnable() { scene().System<PhysicsSystem2D>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (system_) system_->RemoveBody(*this);
}

// Looks the world up by id at each call instead of keeping a pointer, so a removed world or a
// destroyed body gives null. Callers need no other check before using id_.
PhysicsWorld2D* Rigidbody2D::World() const {
  auto* world = system_ ? system_->PhysicsOf(worldId_) : nullptr;
  return world && world->Exists(id_) ? world : nullptr;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  type_ = type;
  if (auto* world = World()) world->SetType(id_, type);
}

// With a body, the solver's value counts; velocity_ holds only what was last set here and may be
// out of date.
glm::vec2 Rigidbody2D::velocity() const {
  auto* world = World();
  return world ? world->Velocity(id_) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  velocity_ = velocity;
  if (auto* world = World()) world->SetVelocity(id_, velocity);
}

float Rigidbody2D::angularVelocity() const {
  auto* world = World();
  return world ? world->AngularVelocity(id_) * kDegreesPerRadian : angularVelocity_;
}

// The field keeps degrees and the solver gets radians: 90 is stored as 90 and passed on as about
// 1.571.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (auto* world = World()) world->SetAngularVelocity(id_, degreesPerSecond / kDegreesPerRadian);
}

// Unlike the setters, this stores nothing: without a live body the force or impulse is dropped.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  auto* world = World();
  if (!world) return;
  if (mode == ForceMode2D::Impulse) {
    world->AddImpulse(id_, force);
  } else {
    world->AddForce(id_, force);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // NaN compares false with everything, so `mass <= 0` alone would let it through. A refused value
  // leaves both the field and the body as they were.
  if (!std::isfinite(mass) || mass <= 0) return;
  mass_ = mass;
  if (auto* world = World()) world->SetMass(id_, mass);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (auto* world = World()) world->SetLinearDrag(id_, drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (auto* world = World()) world->SetAngularDrag(id_, drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (auto* world = World()) world->SetGravityScale(id_, scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (auto* world = World()) world->SetFixedRotation(id_, fixed);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (auto* world = World()) world->SetBullet(id_, bullet);
}

void Rigidbody2D::SetNeverSleeps(bool neverSleeps) {
  neverSleeps_ = neverSleeps;
  if (auto* world = World()) world->SetCanSleep(id_, !neverSleeps);
}

glm::vec2 Rigidbody2D::position() const {
  auto* world = World();
  return world ? world->GetPose(id_).position : pose_.position;
}

float Rigidbody2D::rotation() const {
  auto* world = World();
  // Both angles are in radians, so the conversion applies to whichever is chosen.
  return (world ? world->GetPose(id_).angle : pose_.angle) * kDegreesPerRadian;
}

bool Rigidbody2D::IsAwake() const {
  auto* world = World();
  return world && world->IsAwake(id_);
}

void Rigidbody2D::WakeUp() {
  if (auto* world = World()) world->WakeUp(id_);
}

}  // namespace tessarel
