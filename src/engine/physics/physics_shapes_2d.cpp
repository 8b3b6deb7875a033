// Shapes of PhysicsWorld2D: geometry turned into Box2D fixtures, and the shape setters.
#include <fmt/format.h>

#include <cmath>

#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_2d_state.h"

namespace tessarel {
namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Append(std::string& text, std::string_view part) {
  if (part.empty()) return;
  if (!text.empty()) text += "; ";
  text += part;
}

// Box2D shapes for one geometry, in metres. Box2D asserts on degenerate polygons, so every piece is checked here
// and what would trip it is left out and described.
class FixtureShapes {
 public:
  FixtureShapes(float pixelsPerMetre) : scale_(1.0f / pixelsPerMetre), pixelsPerMetre_(pixelsPerMetre) {}

  void operator()(const CircleGeometry2D& circle) {
    // A negative radius counts by its size, so -5 makes the same circle as 5.
    const float radius = std::abs(circle.radius) * scale_;
    if (!Finite(circle.center) || !std::isfinite(radius) || radius < 0.1f * b2_linearSlop) {
      problem = "the circle has no area";
      return;
    }
    b2CircleShape shape;
    shape.m_p = Metres(circle.center);
    shape.m_radius = radius;
    circles.push_back(shape);
  }

  void operator()(const BoxGeometry2D& box) {
    const float hx = std::abs(box.size.x) * 0.5f * scale_, hy = std::abs(box.size.y) * 0.5f * scale_;
    // These are half sizes, so a side shorter than one slop counts as no area. Sizes are tested
    // after scaling, since the slop is a length in metres.
    if (!Finite(box.center) || !std::isfinite(box.angle) || !std::isfinite(hx) || !std::isfinite(hy) ||
        hx < 0.5f * b2_linearSlop || hy < 0.5f * b2_linearSlop) {
      problem = "the box has no area";
      return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, Metres(box.center), box.angle);
    polygons.push_back(shape);
  }

  void operator()(const PolygonGeometry2D& polygon) {
    ConvexLimits limits;
    limits.maxVertices = b2_maxPolygonVertices;
    // The limits are in outline units, so the slop is scaled back from metres. With a slop of
    // 0.005 and 100 pixels per metre, corners must be 0.5 apart and a piece must cover at least
    // 0.25.
    limits.weldDistance = b2_linearSlop * pixelsPerMetre_;
    limits.minArea = b2_linearSlop * b2_linearSlop * pixelsPerMetre_ * pixelsPerMetre_;
    const ConvexDecomposition cut = DecomposeIntoConvex(polygon.paths, limits);
    for (const auto& piece : cut.pieces) {
      // The array has room for each piece because maxVertices above is the same constant.
      std::array<b2Vec2, b2_maxPolygonVertices> points;
      for (std::size_t i = 0; i < piece.size(); ++i) points[i] = Metres(piece[i]);
      b2PolygonShape shape;
      // Set merges points that nearly coincide and asserts when fewer than three remain; the weld
      // distance keeps the corners of a piece further apart than that.
      shape.Set(points.data(), static_cast<int32>(piece.size()));
      polygons.push_back(shape);
    }
    // A problem does not mean failure: an outline that crosses itself can yield usable pieces and
    // a message together.
    problem = cut.problem;
    if (cut.pieces.empty()) Append(problem, "the polygon has no area");
  }

  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  std::string problem;

 private:
  b2Vec2 Metres(glm::vec2 v) const { return {v.x * scale_, v.y * scale_}; }

  float scale_;
  float pixelsPerMetre_;
};

template <class T>
T NonNegativeOr(T value, T fallback, std::string_view what, std::string& problem) {
  // Infinity would pass the comparison alone, so the finite test is needed as well.
  if (std::isfinite(value) && value >= 0) return value;
  Append(problem, fmt::format("{} {} is not a non-negative number; {} used", what, value, fallback));
  return fallback;
}

// The definition with its numbers made usable, and what had to be changed.
ShapeDef2D Checked(ShapeDef2D def, std::string& problem) {
  const ShapeDef2D defaults;
  if (!PhysicsLayers::IsLayer(def.layer)) {
    Append(problem, fmt::format("layer {} is not one of 0-31; layer 0 used", def.layer));
    def.layer = 0;
  }
  def.friction = NonNegativeOr(def.friction, defaults.friction, "friction", problem);
  def.restitution = NonNegativeOr(def.restitution, defaults.restitution, "restitution", problem);
  def.density = NonNegativeOr(def.density, defaults.density, "density", problem);
  return def;
}

}  // namespace

// State
// ----------------------------------------------------------------------------------------------------------------

bool PhysicsWorld2D::State::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Shape& first = state_.shapes[ShapeIndexOf(a)];
  const Shape& second = state_.shapes[ShapeIndexOf(b)];
  // Triggers never get a Box2D contact, whatever their layers say, so their overlaps have to be
  // kept in the state's contact list.
  if (first.def.trigger || second.def.trigger) return false;
  return state_.layers.Collides(first.def.layer, second.def.layer);
}

// Builds the fixtures anew from the definition, so a setter changes the definition first and then
// calls this. Fixture pointers held from before are invalid afterwards.
void PhysicsWorld2D::State::BuildFixtures(std::uint32_t index) {
  Shape& shape = shapes[index];
  Body& body = bodies[shape.body];
  DestroyFixtures(shape);
  // Complaints about the definition are kept apart from those about geometry. Each rebuild starts
  // from them, so they survive new geometry and old geometry messages do not pile up.
  shape.problem = shape.defProblem;
  if (shape.def.enabled) {
    FixtureShapes made(settings.pixelsPerMetre);
    // The visitor is passed as a named object, so the shapes it collects are still in it after the
    // visit.
    std::visit(made, shape.def.geometry);
    Append(shape.problem, made.problem);
    b2FixtureDef fd;
    fd.friction = shape.def.friction;
    fd.restitution = shape.def.restitution;
    fd.density = shape.def.trigger ? 0.0f : shape.def.density;  // a trigger adds no mass
    fd.isSensor = shape.def.trigger;
    // Shape 0 is stored as 1, which keeps it distinct from the zero of a fixture with no user
    // data.
    fd.userData.pointer = index + 1;
    const auto add = [&](const b2Shape& geometry) {
      // CreateFixture clones the geometry, so pointing at an element of a local list is enough.
      fd.shape = &geometry;
      shape.fixtures.push_back(body.body->CreateFixture(&fd));
    };
    for (const auto& circle : made.circles) add(circle);
    for (const auto& polygon : made.polygons) add(polygon);
  }
  // This also runs for a disabled shape, because removing its fixtures changed what the body
  // carries.
  ApplyMass(body);
}

void PhysicsWorld2D::State::DestroyFixtures(Shape& shape) {
  b2Body* body = bodies[shape.body].body;
  for (b2Fixture* fixture : shape.fixtures) body->DestroyFixture(fixture);
  // Box2D has freed these fixtures, so the pointers must not outlive the loop.
  shape.fixtures.clear();
}

void PhysicsWorld2D::State::DestroyShapeNow(std::uint32_t index) {
  Shape& shape = shapes[index];
  Body& body = bodies[shape.body];
  // Contacts end first, while the index still names this shape, and the slot is freed last, since
  // the steps between still use it.
  EndContactsOf(index);
  DestroyFixtures(shape);
  std::erase(body.shapes, index);
  ApplyMass(body);
  FreeShape(index);
}

// World
// ----------------------------------------------------------------------------------------------------------------

ShapeId2D PhysicsWorld2D::CreateShape(BodyId2D bodyId, const ShapeDef2D& def) {
  State& s = *state_;
  if (!s.Find(bodyId)) return {};
  const std::uint32_t index = s.AllocateShape();
  State::Shape& shape = s.shapes[index];
  shape.alive = true;
  shape.body = bodyId.index;
  // Bad numbers are replaced here, before BuildFixtures copies them into Box2D; what was replaced
  // goes to defProblem.
  shape.def = Checked(def, shape.defProblem);
  s.bodies[bodyId.index].shapes.push_back(index);
  s.BuildFixtures(index);
  return s.ShapeIdOf(index);
}

void PhysicsWorld2D::DestroyShape(ShapeId2D id) {
  if (state_->Find(id)) state_->DestroyShapeNow(id.index);
}

bool PhysicsWorld2D::Exists(ShapeId2D id) const { return state_->Find(id) != nullptr; }

BodyId2D PhysicsWorld2D::BodyOf(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  return shape ? state_->BodyIdOf(shape->body) : BodyId2D{};
}

std::uint64_t PhysicsWorld2D::User(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  // Zero is also a possible user value, so a caller who must tell a missing shape apart needs
  // Exists.
  return shape ? shape->def.user : 0;
}

void PhysicsWorld2D::SetGeometry(ShapeId2D id, const ShapeGeometry2D& geometry) {
  State::Shape* shape = state_->Find(id);
  if (!shape) return;
  shape->def.geometry = geometry;
  state_->BuildFixtures(id.index);
}

bool PhysicsWorld2D::IsTrigger(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  return shape && shape->def.trigger;
}

void PhysicsWorld2D::SetTrigger(ShapeId2D id, bool trigger) {
  State::Shape* shape = state_->Find(id);
  // Setting the same value again returns early, which spares the rebuild and leaves the contacts
  // alone.
  if (!shape || shape->def.trigger == trigger) return;
  // A trigger turning solid keeps only its contacts with other triggers.
  if (!trigger) state_->EndContactsOf(id.index, true);
  shape->def.trigger = trigger;
  state_->BuildFixtures(id.index);
}

bool PhysicsWorld2D::IsEnabled(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  return shape && shape->def.enabled;
}

void PhysicsWorld2D::SetEnabled(ShapeId2D id, bool enabled) {
  State::Shape* shape = state_->Find(id);
  if (!shape || shape->def.enabled == enabled) return;
  // Contacts are ended while the shape still has its fixtures and counts as enabled; the rebuild
  // then leaves it with none.
  if (!enabled) state_->EndContactsOf(id.index);
  shape->def.enabled = enabled;
  state_->BuildFixtures(id.index);
}

int PhysicsWorld2D::Layer(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  return shape ? shape->def.layer : 0;
}

// An invalid layer is ignored and the old one stays, whereas CreateShape falls back to layer 0.
// The fixtures are kept, not rebuilt.
void PhysicsWorld2D::SetLayer(ShapeId2D id, int layer) {
  State::Shape* shape = state_->Find(id);
  if (!shape || !PhysicsLayers::IsLayer(layer) || shape->def.layer == layer) return;
  shape->def.layer = layer;
  // Refilter makes Box2D ask ShouldCollide again at a later step. That reads the layer from the
  // definition, so the definition must be changed first.
  for (b2Fixture* fixture : shape->fixtures) fixture->Refilter();
}

void PhysicsWorld2D::SetFriction(ShapeId2D id, float friction) {
  State::Shape* shape = state_->Find(id);
  // A bad value leaves the old friction in place and is not reported in ShapeProblem.
  if (!shape || !std::isfinite(friction) || friction < 0) return;
  shape->def.friction = friction;
  for (b2Fixture* fixture : shape->fixtures) fixture->SetFriction(friction);
  // Contacts mix the friction of both sides when they begin; mix again.
  for (b2ContactEdge* edge = state_->bodies[shape->body].body->GetContactList(); edge; edge = edge->next)
    edge->contact->ResetFriction();
}

void PhysicsWorld2D::SetRestitution(ShapeId2D id, float restitution) {
  State::Shape* shape = state_->Find(id);
  if (!shape || !std::isfinite(restitution) || restitution < 0) return;
  shape->def.restitution = restitution;
  for (b2Fixture* fixture : shape->fixtures) fixture->SetRestitution(restitution);
  // Existing contacts keep the restitution they were mixed with, so they are mixed again. The walk
  // covers the whole body, including contacts of its other shapes.
  for (b2ContactEdge* edge = state_->bodies[shape->body].body->GetContactList(); edge; edge = edge->next)
    edge->contact->ResetRestitution();
}

void PhysicsWorld2D::SetDensity(ShapeId2D id, float density) {
  State::Shape* shape = state_->Find(id);
  if (!shape || !std::isfinite(density) || density < 0) return;
  shape->def.density = density;
  // Trigger fixtures stay at density zero. The new value waits in the definition and takes effect
  // when SetTrigger turns the shape solid and rebuilds it.
  if (!shape->def.trigger)
    for (b2Fixture* fixture : shape->fixtures) fixture->SetDensity(density);
  // SetDensity on a fixture does not update the body's mass, so that has to follow here.
  state_->ApplyMass(state_->bodies[shape->body]);
}

// The view points into the shape's own text, which the next rebuild rewrites; copy it to keep it
// longer.
std::string_view PhysicsWorld2D::ShapeProblem(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  return shape ? std::string_view(shape->problem) : std::string_view{};
}

int PhysicsWorld2D::PieceCount(ShapeId2D id) const {
  const State::Shape* shape = state_->Find(id);
  // Counts the fixtures that exist now, so a disabled shape gives 0, just as an unknown one does.
  return shape ? static_cast<int>(shape->fixtures.size()) : 0;
}

}  // namespace tessarel
