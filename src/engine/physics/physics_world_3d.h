// The 3-D physics world: boxes and spheres that fall, slide and collide on a table, triggers that report contacts,
// and ray and sphere casts, stepped at a fixed rate.
//
// Like the 2-D world it knows nothing of the scene: each body has one shape, a user value to find its component by,
// and a handle that reads as absent once the body is gone.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace tessarel {

/// A body of a PhysicsWorld3D. Once the body is destroyed every copy reads as absent and the world ignores it.
struct BodyId3D {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no body
  explicit operator bool() const { return generation != 0; }
  // clang-tidy 14 takes the 0 that ordering a pair of these compares against for a null pointer.
  auto operator<=>(const BodyId3D&) const = default;  // NOLINT(modernize-use-nullptr)
};

enum class BodyType3D { Static, Kinematic, Dynamic };

struct BoxGeometry3D {
  glm::vec3 size{1.0f};  // full edge lengths
};
struct SphereGeometry3D {
  float radius = 0.5f;
};
using ShapeGeometry3D = std::variant<BoxGeometry3D, SphereGeometry3D>;

/// Per-axis locks, as true = frozen.
struct AxisLocks3D {
  bool x = false;
  bool y = false;
  bool z = false;
};

struct BodyDef3D {
  BodyType3D type = BodyType3D::Static;
  ShapeGeometry3D geometry;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second
  float mass = 1.0f;
  float friction = 0.5f;
  float restitution = 0.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  /// A trigger has no solid contacts; it reports begin and end instead.
  bool trigger = false;
  AxisLocks3D freezePosition;
  AxisLocks3D freezeRotation;
  std::uint64_t user = 0;
};

enum class TriggerPhase3D { Begin, End };

/// A trigger contact, seen from the trigger's side (`self` is the trigger). Two triggers touching are reported once
/// to each.
struct TriggerEvent3D {
  TriggerPhase3D phase = TriggerPhase3D::Begin;
  BodyId3D self;
  BodyId3D other;
  std::uint64_t selfUser = 0;
  std::uint64_t otherUser = 0;
};

struct CastHit3D {
  BodyId3D body;
  std::uint64_t user = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  bool trigger = false;
};

struct PhysicsSettings3D {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float fixedStep = 0.02f;
  int maxStepsPerAdvance = 8;
};

/// A 3-D rigid-body world. Events are delivered from Advance and Step after the simulation, so handlers may create,
/// change and destroy bodies freely.
class PhysicsWorld3D {
 public:
  explicit PhysicsWorld3D(const PhysicsSettings3D& settings = {});
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;
  void SetTriggerHandler(std::function<void(const TriggerEvent3D&)> handler);

  /// Adds frame time and runs the fixed steps now due; returns how many. Negative or non-finite time counts as none.
  int Advance(float frameDt);
  void Step();

  BodyId3D CreateBody(const BodyDef3D& def);
  /// Destroying an absent body does nothing. Its trigger contacts end without an event.
  void DestroyBody(BodyId3D body);
  bool Exists(BodyId3D body) const;
  std::size_t BodyCount() const;

  BodyType3D Type(BodyId3D body) const;
  void SetType(BodyId3D body, BodyType3D type);
  glm::vec3 Position(BodyId3D body) const;
  glm::quat Rotation(BodyId3D body) const;
  /// Puts the body there at once, keeping its velocity.
  void SetPose(BodyId3D body, glm::vec3 position, glm::quat rotation);
  glm::vec3 Velocity(BodyId3D body) const;
  /// An instant change of velocity, whatever the mass (frozen axes stay at 0).
  void SetVelocity(BodyId3D body, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId3D body) const;
  void SetAngularVelocity(BodyId3D body, glm::vec3 velocity);
  void SetFreeze(BodyId3D body, AxisLocks3D position, AxisLocks3D rotation);
  /// Whether the world's gravity pulls this body (it does from the start).
  void SetUseGravity(BodyId3D body, bool use);
  bool IsTrigger(BodyId3D body) const;
  std::uint64_t User(BodyId3D body) const;

  /// The nearest solid or trigger body along the ray within `length`, if any.
  bool RayCast(glm::vec3 origin, glm::vec3 direction, float length, CastHit3D* hit) const;
  /// Every body a sphere of `radius` meets while swept along the ray for `length` (also those it starts in),
  /// nearest first.
  std::vector<CastHit3D> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float length) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessarel
