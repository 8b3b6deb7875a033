// The 2-D physics world: rigid bodies, their shapes, triggers and queries, stepped at a fixed rate.
//
// This knows nothing of the scene. The scene's body and collider components drive it: they create a body per node
// with a body component (or a static body for colliders without one), give it shapes in the body's own frame, move
// it after its transform each step, read the poses of dynamic bodies back, and route trigger events to the
// components through each shape's user value.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/physics/physics_layers.h"

namespace tessarel {

/// A body of a PhysicsWorld2D. A handle, not a pointer: once the body is destroyed every copy reads as absent, and
/// the world ignores it (setters do nothing, getters give defaults).
struct BodyId2D {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no body
  explicit operator bool() const { return generation != 0; }
  auto operator<=>(const BodyId2D&) const = default;
};

/// A shape of a PhysicsWorld2D, with the same promises as BodyId2D.
struct ShapeId2D {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  // clang-tidy 14 takes the 0 that ordering a pair of these compares against for a null pointer.
  auto operator<=>(const ShapeId2D&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// Static bodies never move by themselves; kinematic ones move at their velocity and push dynamic ones but feel
/// nothing; dynamic ones fall, collide and react.
enum class BodyType2D { Static, Kinematic, Dynamic };

/// How MoveTo carries a kinematic body to its target. Velocity: the body travels there during the next step, so it
/// pushes what is in the way and riders are carried by friction. Teleport: it is put there at once.
enum class FollowMode2D { Velocity, Teleport };

/// A position in world units and an angle in radians, counter-clockwise.
struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
};

/// An axis-aligned box in world units.
struct Bounds2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  glm::vec2 Size() const { return max - min; }
};

// Geometry of a shape, in the frame of its body (world units).
struct CircleGeometry2D {
  glm::vec2 center{0.0f};
  float radius = 0.5f;
};
struct BoxGeometry2D {
  glm::vec2 center{0.0f};
  glm::vec2 size{1.0f};
  float angle = 0.0f;
};
/// One or more closed outlines, each filled; convex or not, either winding. Outlines that cross themselves are cut
/// at the crossings; parts with no area are skipped (see ShapeProblem).
struct PolygonGeometry2D {
  std::vector<std::vector<glm::vec2>> paths;
};
using ShapeGeometry2D = std::variant<CircleGeometry2D, BoxGeometry2D, PolygonGeometry2D>;

struct BodyDef2D {
  BodyType2D type = BodyType2D::Static;
  Pose2D pose;
  glm::vec2 velocity{0.0f};
  float angularVelocity = 0.0f;  // radians per second
  /// The body's mass whatever its shapes; they only share it out (by their density) and place its centre.
  float mass = 1.0f;
  float linearDrag = 0.0f;  // velocity is scaled by 1 / (1 + dt * drag) each step
  float angularDrag = 0.05f;
  float gravityScale = 1.0f;
  bool fixedRotation = false;
  /// Sweeps against dynamic bodies too, not only static and kinematic ones, so fast small bodies never tunnel.
  bool bullet = false;
  bool canSleep = true;
  bool enabled = true;
  FollowMode2D follow = FollowMode2D::Velocity;
  std::uint64_t user = 0;
};

struct ShapeDef2D {
  ShapeGeometry2D geometry;
  /// A trigger has no solid contacts; it reports begin, stay and end instead.
  bool trigger = false;
  int layer = 0;
  float friction = 0.4f;
  float restitution = 0.0f;
  float density = 1.0f;
  bool enabled = true;
  /// Handed back in trigger events and query hits (the scene stores what finds its component).
  std::uint64_t user = 0;
};

struct PhysicsSettings2D {
  /// World units per metre: 1 for worlds of a few units, about 100 for a canvas in screen pixels. The solver is tuned
  /// for bodies of 0.1 to 10 metres; everything in this interface is in world units.
  float pixelsPerMetre = 1.0f;
  glm::vec2 gravity{0.0f, -9.81f};  // world units per second squared
  float fixedStep = 0.02f;
  /// Frames slower than this many steps drop the rest of their time instead of piling it up.
  int maxStepsPerAdvance = 8;
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Sweeps moving bodies against the still ones so that a fast one cannot pass a thin wall within a step. A world of
  /// many small bodies pushed about together can spend most of its step on those sweeps; it may turn them off and cut
  /// each step into `subSteps` shorter ones instead, which keeps its fastest bodies from passing its thinnest walls.
  bool continuous = true;
  int subSteps = 1;
};

enum class TriggerPhase { Begin, Stay, End };

/// One side's view of a trigger contact. Each contact is reported twice, once to each side, in that order.
struct TriggerEvent2D {
  TriggerPhase phase = TriggerPhase::Begin;
  ShapeId2D self;
  ShapeId2D other;
  BodyId2D selfBody;
  BodyId2D otherBody;
  std::uint64_t selfUser = 0;
  std::uint64_t otherUser = 0;
  /// The fixed step for Stay; 0 otherwise.
  float dt = 0.0f;
};

using TriggerHandler2D = std::function<void(const TriggerEvent2D&)>;

struct ShapeHit2D {
  ShapeId2D shape;
  BodyId2D body;
  std::uint64_t user = 0;
  bool trigger = false;
  /// Where the query met the shape (for a point query, the point).
  glm::vec2 point{0.0f};
  /// The shape's bounds in the world.
  Bounds2D bounds;
};

/// Which shapes a query may return.
struct QueryFilter2D {
  LayerMask layers = kAllLayers;
  bool triggers = true;
};

/// A 2-D rigid-body world at one scale.
///
/// Time: Advance takes the frame time and runs whole fixed steps. Each step runs the before-step hook, carries
/// followed bodies to their targets, simulates, updates triggers, then delivers trigger events. Events are delivered
/// only from Advance, after the simulation step, so handlers may create, change and destroy bodies and shapes freely;
/// events already due are still delivered for a shape destroyed by an earlier handler (with its old ids and users).
///
/// Triggers: a pair of enabled shapes, at least one a trigger, on different bodies of which at least one is not
/// static, on layers that meet, and overlapping, is in contact. Contact begins on the first step it holds, stays on
/// every later step (asleep or not), and ends on the first step it does not. It also ends at once when either shape
/// or body is destroyed or disabled, or when its trigger turns solid; those ends are delivered by the next Advance,
/// and enabling again gives a new begin. Solid contacts raise no events.
class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(const PhysicsSettings2D& settings = {});
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  const PhysicsSettings2D& settings() const;
  void SetGravity(glm::vec2 gravity);

  /// The layer table. Changing it re-filters every shape; contacts that no longer meet end at the next step.
  const PhysicsLayers& layers() const;
  void SetLayers(const PhysicsLayers& layers);

  // Time ------------------------------------------------------------------------------------------------------------
  void SetTriggerHandler(TriggerHandler2D handler);
  /// Adds frame time and runs the fixed steps now due; returns how many. `beforeStep` runs first in every step
  /// (the scene's fixed-step hooks). Negative or non-finite time counts as none. Does nothing when called from a
  /// handler or hook of this world.
  int Advance(float frameDt, const std::function<void(float)>& beforeStep = {});
  /// One fixed step at once, whatever the accumulated time.
  void Step(const std::function<void(float)>& beforeStep = {});

  // Bodies ----------------------------------------------------------------------------------------------------------
  BodyId2D CreateBody(const BodyDef2D& def);
  /// Destroys the body and its shapes. Destroying an absent body does nothing.
  void DestroyBody(BodyId2D body);
  bool Exists(BodyId2D body) const;

  BodyType2D Type(BodyId2D body) const;
  void SetType(BodyId2D body, BodyType2D type);
  bool IsEnabled(BodyId2D body) const;
  /// A disabled body keeps its shapes and state but takes no part in anything.
  void SetEnabled(BodyId2D body, bool enabled);
  std::uint64_t User(BodyId2D body) const;

  Pose2D GetPose(BodyId2D body) const;
  /// Puts the body there at once (any type), keeping its velocity, and wakes what touches it.
  void SetPose(BodyId2D body, const Pose2D& pose);
  /// Makes the body follow an outside transform: a kinematic body reaches `pose` by the end of the next step (see
  /// FollowMode2D) and then stands; any other body is put there at once.
  void MoveTo(BodyId2D body, const Pose2D& pose);
  void SetFollowMode(BodyId2D body, FollowMode2D mode);

  glm::vec2 Velocity(BodyId2D body) const;
  void SetVelocity(BodyId2D body, glm::vec2 velocity);
  float AngularVelocity(BodyId2D body) const;
  void SetAngularVelocity(BodyId2D body, float radiansPerSecond);
  /// A force on the centre of mass for the next step only (dynamic bodies).
  void AddForce(BodyId2D body, glm::vec2 force);
  /// A change of momentum now (dynamic bodies).
  void AddImpulse(BodyId2D body, glm::vec2 impulse);

  float Mass(BodyId2D body) const;
  /// Positive and finite, else ignored.
  void SetMass(BodyId2D body, float mass);
  void SetLinearDrag(BodyId2D body, float drag);
  void SetAngularDrag(BodyId2D body, float drag);
  void SetGravityScale(BodyId2D body, float scale);
  void SetFixedRotation(BodyId2D body, bool fixed);
  void SetBullet(BodyId2D body, bool bullet);
  /// Whether the body may fall asleep at rest; one that may not is woken at once.
  void SetCanSleep(BodyId2D body, bool canSleep);
  bool IsAwake(BodyId2D body) const;
  void WakeUp(BodyId2D body);

  // Shapes ----------------------------------------------------------------------------------------------------------
  /// Adds a shape to a body; absent when the body is. A shape whose geometry is wholly unusable still exists (it
  /// touches nothing) until given new geometry.
  ShapeId2D CreateShape(BodyId2D body, const ShapeDef2D& def);
  /// Destroying an absent shape does nothing.
  void DestroyShape(ShapeId2D shape);
  bool Exists(ShapeId2D shape) const;
  BodyId2D BodyOf(ShapeId2D shape) const;
  std::uint64_t User(ShapeId2D shape) const;

  /// New geometry (a scaled or redrawn collider). Trigger contacts that still hold carry on without a new begin.
  void SetGeometry(ShapeId2D shape, const ShapeGeometry2D& geometry);
  bool IsTrigger(ShapeId2D shape) const;
  void SetTrigger(ShapeId2D shape, bool trigger);
  bool IsEnabled(ShapeId2D shape) const;
  void SetEnabled(ShapeId2D shape, bool enabled);
  int Layer(ShapeId2D shape) const;
  void SetLayer(ShapeId2D shape, int layer);
  void SetFriction(ShapeId2D shape, float friction);
  void SetRestitution(ShapeId2D shape, float restitution);
  void SetDensity(ShapeId2D shape, float density);
  /// What was wrong with the geometry or definition, for the log; empty when all of it is in use.
  std::string_view ShapeProblem(ShapeId2D shape) const;
  /// The convex pieces the shape is made of now (0 when disabled or unusable).
  int PieceCount(ShapeId2D shape) const;
  /// The shape's bounds in the world; empty at the body's position when it has no pieces.
  Bounds2D GetBounds(ShapeId2D shape) const;

  // Queries ---------------------------------------------------------------------------------------------------------
  /// Every enabled shape that contains the point, in creation order.
  std::vector<ShapeHit2D> OverlapPoint(glm::vec2 point, const QueryFilter2D& filter = {}) const;
  /// Every enabled shape that overlaps the circle and that `accept` (if given) keeps, in creation order. `accept`
  /// runs after the search, so it may do anything.
  std::vector<ShapeHit2D> OverlapCircle(glm::vec2 center, float radius, const QueryFilter2D& filter = {},
                                        const std::function<bool(const ShapeHit2D&)>& accept = {}) const;
  /// Whether the two shapes are in contact now: a trigger contact, or a solid contact with touching surfaces.
  bool AreTouching(ShapeId2D a, ShapeId2D b) const;
  /// Whether the shape is in contact with any shape on a layer in `layers`.
  bool IsTouchingLayers(ShapeId2D shape, LayerMask layers) const;

 private:
  struct State;
  ShapeHit2D HitOn(std::uint32_t shape, glm::vec2 point) const;
  std::unique_ptr<State> state_;
};

}  // namespace tessarel
