// Trigger contacts of PhysicsWorld2D: found by query after each step, compared with the step before, delivered.
//
// Box2D's own sensor contacts are not used: Box2D never pairs a kinematic body with a static or kinematic one, and
// a dragged piece (kinematic) dropped on a target (static) is the commonest trigger contact of all.
#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_2d_state.h"
#include "engine/platform/log.h"

namespace tessarel {
namespace {

// Box2D's general test runs GJK; most trigger candidates are ruled out by their boxes, and many are two circles.
bool Overlap(const b2Fixture* a, const b2Fixture* b) {
  if (!b2TestOverlap(a->GetAABB(0), b->GetAABB(0))) return false;
  const b2Transform& xa = a->GetBody()->GetTransform();
  const b2Transform& xb = b->GetBody()->GetTransform();
  if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
    const auto* ca = static_cast<const b2CircleShape*>(a->GetShape());
    const auto* cb = static_cast<const b2CircleShape*>(b->GetShape());
    const float reach = ca->m_radius + cb->m_radius;
    return b2DistanceSquared(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p)) < reach * reach;
  }
  return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, xa, xb);
}

}  // namespace

bool PhysicsWorld2D::State::CanTouch(std::uint32_t a, std::uint32_t b) const {
  const Shape& first = shapes[a];
  const Shape& second = shapes[b];
  if (first.body == second.body) return false;
  if (bodies[first.body].body->GetType() == b2_staticBody && bodies[second.body].body->GetType() == b2_staticBody)
    return false;
  return layers.Collides(first.def.layer, second.def.layer);
}

void PhysicsWorld2D::State::UpdateTriggers(float dt) {
  struct Candidates final : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
      fixtures.push_back(fixture);
      return true;
    }
  } candidates;
  found.clear();
  for (std::uint32_t index = 0; index < shapes.size(); ++index) {
    const Shape& shape = shapes[index];
    if (!shape.alive || !shape.def.trigger || shape.fixtures.empty()) continue;
    if (!bodies[shape.body].body->IsEnabled()) continue;
    for (b2Fixture* fixture : shape.fixtures) {
      candidates.fixtures.clear();
      world->QueryAABB(&candidates, fixture->GetAABB(0));
      for (b2Fixture* other : candidates.fixtures) {
        const std::uint32_t otherIndex = ShapeIndexOf(other);
        // Two triggers are found from both sides; keep the find of the lower one.
        if (otherIndex == index || (shapes[otherIndex].def.trigger && otherIndex < index)) continue;
        if (!CanTouch(index, otherIndex)) continue;
        if (!Overlap(fixture, other)) continue;
        const auto [low, high] = std::minmax(index, otherIndex);
        found.push_back({ShapeIdOf(low), ShapeIdOf(high)});
      }
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  // Both lists are sorted: one walk finds what ended, began and stayed. Ends go out first (they free what the
  // begins may count), then begins, then stays.
  began.clear();
  stayed.clear();
  auto before = contacts.begin();
  auto now = found.begin();
  while (before != contacts.end() || now != found.end()) {
    if (now == found.end() || (before != contacts.end() && *before < *now)) {
      Emit(TriggerPhase::End, *before++, 0.0f);
    } else if (before == contacts.end() || *now < *before) {
      began.push_back(*now++);
    } else {
      stayed.push_back(*now++);
      ++before;
    }
  }
  for (const Pair& pair : began) Emit(TriggerPhase::Begin, pair, 0.0f);
  for (const Pair& pair : stayed) Emit(TriggerPhase::Stay, pair, dt);
  contacts.swap(found);
}

void PhysicsWorld2D::State::Emit(TriggerPhase phase, const Pair& pair, float dt) {
  const Shape& a = shapes[pair.a.index];
  const Shape& b = shapes[pair.b.index];
  TriggerEvent2D event;
  event.phase = phase;
  event.dt = dt;
  event.self = pair.a;
  event.other = pair.b;
  event.selfBody = BodyIdOf(a.body);
  event.otherBody = BodyIdOf(b.body);
  event.selfUser = a.def.user;
  event.otherUser = b.def.user;
  queue.push_back(event);
  std::swap(event.self, event.other);
  std::swap(event.selfBody, event.otherBody);
  std::swap(event.selfUser, event.otherUser);
  queue.push_back(event);
}

void PhysicsWorld2D::State::EndContactsOf(std::uint32_t index, bool onlyWithSolids) {
  const ShapeId2D id = ShapeIdOf(index);
  std::erase_if(contacts, [&](const Pair& pair) {
    if (pair.a != id && pair.b != id) return false;
    const ShapeId2D other = pair.a == id ? pair.b : pair.a;
    if (onlyWithSolids && shapes[other.index].def.trigger) return false;
    Emit(TriggerPhase::End, pair, 0.0f);
    return true;
  });
}

void PhysicsWorld2D::State::Deliver() {
  // A handler's own changes queue more events; the loop that is running delivers them too.
  if (delivering) return;
  delivering = true;
  const TriggerHandler2D current = handler;  // a handler may replace the handler
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const TriggerEvent2D event = queue[i];  // the queue may grow under the handler
    if (!current) continue;
    try {
      current(event);
    } catch (const std::exception& error) {
      Log(LogSeverity::Exception, fmt::format("Trigger handler failed: {}", error.what()));
    } catch (...) {
      Log(LogSeverity::Exception, "Trigger handler failed with an unknown exception");
    }
  }
  queue.clear();
  delivering = false;
}

bool PhysicsWorld2D::State::InContact(ShapeId2D a, ShapeId2D b) const {
  const Pair pair = a.index < b.index ? Pair{a, b} : Pair{b, a};
  return std::binary_search(contacts.begin(), contacts.end(), pair);
}

}  // namespace tessarel
