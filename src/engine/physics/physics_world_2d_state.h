// Inside PhysicsWorld2D: the Box2D world and the records that map its bodies and fixtures to handles.
// Engine-private: only the physics sources include this.
#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_world_2d.h"

namespace tessarel {

struct PhysicsWorld2D::State {
  /// Solid contacts follow the layer matrix. Triggers never make Box2D contacts: their overlaps are found by query,
  /// which also covers the kinematic and static bodies that Box2D never pairs.
  class LayerFilter final : public b2ContactFilter {
   public:
    explicit LayerFilter(const State& state) : state_(state) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    const State& state_;
  };
  struct Body {
    std::uint32_t generation = 1;
    b2Body* body = nullptr;  // null: a free slot
    std::vector<std::uint32_t> shapes;
    float mass = 1.0f;
    FollowMode2D follow = FollowMode2D::Velocity;
    std::optional<Pose2D> target;
    std::uint64_t user = 0;
  };
  struct Shape {
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t body = 0;
    ShapeDef2D def;
    std::vector<b2Fixture*> fixtures;
    std::string defProblem;  // what was wrong with the definition
    std::string problem;     // that, and what was wrong with the geometry
  };
  /// Two shapes in trigger contact, the lower index first.
  struct Pair {
    ShapeId2D a;
    ShapeId2D b;
    // clang-tidy 14 takes the 0 that ordering compares against for a null pointer.
    auto operator<=>(const Pair&) const = default;  // NOLINT(modernize-use-nullptr)
  };

  explicit State(const PhysicsSettings2D& settings);

  // Handles.
  Body* Find(BodyId2D id);
  const Body* Find(BodyId2D id) const;
  Shape* Find(ShapeId2D id);
  const Shape* Find(ShapeId2D id) const;
  BodyId2D BodyIdOf(std::uint32_t body) const { return {body, bodies[body].generation}; }
  ShapeId2D ShapeIdOf(std::uint32_t shape) const { return {shape, shapes[shape].generation}; }
  static std::uint32_t ShapeIndexOf(const b2Fixture* fixture);
  std::uint32_t AllocateBody();
  std::uint32_t AllocateShape();
  void FreeBody(std::uint32_t body);
  void FreeShape(std::uint32_t shape);

  // Units: the interface speaks world units, Box2D metres.
  b2Vec2 ToMetres(glm::vec2 v) const { return {v.x / settings.pixelsPerMetre, v.y / settings.pixelsPerMetre}; }
  glm::vec2 ToUnits(b2Vec2 v) const { return {v.x * settings.pixelsPerMetre, v.y * settings.pixelsPerMetre}; }

  // Bodies and shapes.
  void ApplyMass(Body& body);
  void WakeAround(b2Body* body);
  void BuildFixtures(std::uint32_t shape);
  void DestroyFixtures(Shape& shape);
  void DestroyShapeNow(std::uint32_t shape);

  // Time.
  void RunStep(const std::function<void(float)>& beforeStep);
  void StartFollowing(float dt);
  void FinishFollowing();

  // Triggers.
  bool CanTouch(std::uint32_t a, std::uint32_t b) const;
  void UpdateTriggers(float dt);
  void Emit(TriggerPhase phase, const Pair& pair, float dt);
  /// Ends the trigger contacts of a shape now; with `onlyWithSolids`, only those whose other side is solid.
  void EndContactsOf(std::uint32_t shape, bool onlyWithSolids = false);
  void Deliver();
  bool InContact(ShapeId2D a, ShapeId2D b) const;

  PhysicsSettings2D settings;
  PhysicsLayers layers;
  LayerFilter filter{*this};
  std::unique_ptr<b2World> world;
  std::vector<Body> bodies;
  std::vector<std::uint32_t> freeBodies;
  std::vector<Shape> shapes;
  std::vector<std::uint32_t> freeShapes;

  std::vector<Pair> contacts;  // trigger contacts now, sorted
  std::vector<Pair> found;     // scratch: the contacts of this step
  std::vector<Pair> began;     // scratch
  std::vector<Pair> stayed;    // scratch
  std::vector<TriggerEvent2D> queue;
  TriggerHandler2D handler;
  double accumulator = 0.0;
  bool busy = false;  // inside Advance or Step
  bool delivering = false;
};

}  // namespace tessarel
