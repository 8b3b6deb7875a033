// Queries of PhysicsWorld2D: what is under a point or a circle, and what touches what.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_2d_state.h"

namespace tessarel {
namespace {

// The fixtures whose boxes meet a box, gathered first so that nothing runs inside the broad-phase walk.
std::vector<b2Fixture*> FixturesNear(const b2World& world, const b2AABB& box) {
  struct Gather final : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
      fixtures.push_back(fixture);
      // True asks Box2D to carry on; false would end the walk after the first fixture.
      return true;
    }
  } gather;
  world.QueryAABB(&gather, box);
  // The list is a member of gather, not a local of its own, so without the move it would be
  // copied.
  return std::move(gather.fixtures);
}

// The tight box of a fixture (Box2D's own adds the polygon skin).
b2AABB ExactBox(const b2Fixture* fixture) {
  const b2Transform& xf = fixture->GetBody()->GetTransform();
  b2AABB box;
  if (fixture->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
    const b2Vec2 center = b2Mul(xf, circle->m_p), r(circle->m_radius, circle->m_radius);
    box.lowerBound = center - r;
    box.upperBound = center + r;
    return box;
  }
  // Anything that is not a circle is read as a polygon, which holds as long as BuildFixtures makes
  // only those two kinds. A new kind of fixture needs its own branch here.
  const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
  box.lowerBound = box.upperBound = b2Mul(xf, polygon->m_vertices[0]);
  for (int i = 1; i < polygon->m_count; ++i) {
    const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
    box.lowerBound = b2Min(box.lowerBound, v);
    box.upperBound = b2Max(box.upperBound, v);
  }
  return box;
}

bool Belongs(const b2Fixture* fixture, std::uint32_t shape) {
  // BuildFixtures stores the shape index plus one, so shape 4 is recognised by the value 5.
  return const_cast<b2Fixture*>(fixture)->GetUserData().pointer == shape + 1;
}

}  // namespace

Bounds2D PhysicsWorld2D::GetBounds(ShapeId2D id) const {
  const State& s = *state_;
  const State::Shape* shape = s.Find(id);
  if (!shape) return {};
  // A disabled shape, or one whose geometry was rejected, has no fixtures; it gets a box of no
  // size at its body's origin.
  if (shape->fixtures.empty()) {
    const glm::vec2 at = s.ToUnits(s.bodies[shape->body].body->GetPosition());
    return {at, at};
  }
  // Starting from a real fixture's box keeps the world origin from being pulled into the result.
  // Combining that box with itself in the loop changes nothing.
  b2AABB box = ExactBox(shape->fixtures.front());
  for (const b2Fixture* fixture : shape->fixtures) box.Combine(ExactBox(fixture));
  return {s.ToUnits(box.lowerBound), s.ToUnits(box.upperBound)};
}

// Expects the index of a live shape and does not check it. The bounds are those of the whole
// shape, not just of the piece that was hit.
ShapeHit2D PhysicsWorld2D::HitOn(std::uint32_t index, glm::vec2 point) const {
  const State& s = *state_;
  const State::Shape& shape = s.shapes[index];
  const ShapeId2D id = s.ShapeIdOf(index);
  return {id, s.BodyIdOf(shape.body), shape.def.user, shape.def.trigger, point, GetBounds(id)};
}

std::vector<ShapeHit2D> PhysicsWorld2D::OverlapPoint(glm::vec2 point, const QueryFilter2D& filter) const {
  const State& s = *state_;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  const b2Vec2 p = s.ToMetres(point);
  // The broad phase keeps enlarged boxes, so this box of no size can gather fixtures that miss the
  // point; TestPoint below decides.
  const b2AABB box{p, p};
  std::vector<std::uint32_t> indices;
  for (const b2Fixture* fixture : FixturesNear(*s.world, box)) {
    const std::uint32_t index = State::ShapeIndexOf(fixture);
    const ShapeDef2D& def = s.shapes[index].def;
    // Only the caller's filter counts here; the collision matrix plays no part in a query.
    if (!(PhysicsLayers::Bit(def.layer) & filter.layers) || (def.trigger && !filter.triggers)) continue;
    if (fixture->TestPoint(p)) indices.push_back(index);
  }
  // A polygon cut into pieces can be hit through several fixtures, yet is reported once. Sorting
  // also gives an order by shape index instead of by tree position: 7, 2, 7 becomes 2, 7.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::vector<ShapeHit2D> hits;
  hits.reserve(indices.size());
  for (std::uint32_t index : indices) hits.push_back(HitOn(index, point));
  return hits;
}

std::vector<ShapeHit2D> PhysicsWorld2D::OverlapCircle(glm::vec2 center, float radius, const QueryFilter2D& filter,
                                                      const std::function<bool(const ShapeHit2D&)>& accept) const {
  const State& s = *state_;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || radius <= 0) return {};
  b2CircleShape probe;
  probe.m_p = s.ToMetres(center);
  probe.m_radius = radius / s.settings.pixelsPerMetre;
  b2Transform identity;
  // The probe's centre is already in world metres, so its transform must add nothing.
  identity.SetIdentity();
  b2AABB box;
  probe.ComputeAABB(&box, identity, 0);
  std::vector<std::uint32_t> indices;
  for (const b2Fixture* fixture : FixturesNear(*s.world, box)) {
    const std::uint32_t index = State::ShapeIndexOf(fixture);
    const ShapeDef2D& def = s.shapes[index].def;
    if (!(PhysicsLayers::Bit(def.layer) & filter.layers) || (def.trigger && !filter.triggers)) continue;
    // This test includes the polygon skin, so a circle just outside the box from GetBounds can
    // still hit.
    if (b2TestOverlap(&probe, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform()))
      indices.push_back(index);
  }
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::vector<ShapeHit2D> hits;
  hits.reserve(indices.size());
  for (std::uint32_t index : indices) hits.push_back(HitOn(index, center));
  // The callback runs after the walk and the removal of duplicates, so it sees each shape once,
  // with its bounds filled in.
  if (accept) std::erase_if(hits, [&](const ShapeHit2D& hit) { return !accept(hit); });
  return hits;
}

bool PhysicsWorld2D::AreTouching(ShapeId2D a, ShapeId2D b) const {
  const State& s = *state_;
  const State::Shape* first = s.Find(a);
  const State::Shape* second = s.Find(b);
  if (!first || !second || a == b) return false;
  // LayerFilter refuses every pair with a trigger in it, so Box2D holds no contact for them and
  // the state's own list has to answer.
  if (first->def.trigger || second->def.trigger) return s.InContact(a, b);
  // A contact hangs in the lists of both bodies, so walking the first body's list is enough.
  for (const b2ContactEdge* edge = s.bodies[first->body].body->GetContactList(); edge; edge = edge->next) {
    const b2Contact* contact = edge->contact;
    // Box2D creates a contact once the enlarged boxes overlap, before the shapes themselves meet.
    if (!contact->IsTouching()) continue;
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    if ((Belongs(fa, a.index) && Belongs(fb, b.index)) || (Belongs(fa, b.index) && Belongs(fb, a.index))) return true;
  }
  return false;
}

bool PhysicsWorld2D::IsTouchingLayers(ShapeId2D id, LayerMask mask) const {
  const State& s = *state_;
  const State::Shape* shape = s.Find(id);
  if (!shape) return false;
  // Pairs kept by the state are looked at first, then the contacts of Box2D; a match in either is
  // enough.
  for (const State::Pair& pair : s.contacts) {
    if (pair.a != id && pair.b != id) continue;
    const ShapeId2D other = pair.a == id ? pair.b : pair.a;
    if (PhysicsLayers::Bit(s.shapes[other.index].def.layer) & mask) return true;
  }
  for (const b2ContactEdge* edge = s.bodies[shape->body].body->GetContactList(); edge; edge = edge->next) {
    const b2Contact* contact = edge->contact;
    if (!contact->IsTouching()) continue;
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    // The list belongs to the body, so it also holds contacts of its other shapes; those match
    // neither side and give null.
    const b2Fixture* other = Belongs(fa, id.index) ? fb : Belongs(fb, id.index) ? fa : nullptr;
    if (other && (PhysicsLayers::Bit(s.shapes[State::ShapeIndexOf(other)].def.layer) & mask)) return true;
  }
  return false;
}

}  // namespace tessarel
