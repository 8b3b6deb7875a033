/*
 * Drives a 2D physics world through its public calls and checks trigger events, layers, body
 * motion, polygon shapes, queries and fixed stepping. Trigger tests use a small harness that turns
 * each event into a line of text, so one comparison covers phase, both sides and order. The other
 * tests mostly build a world, advance it by whole steps and compare poses or velocities with
 * values worked out by hand. Changes made between frames show up as events in the next advance, so
 * the order of calls within a test matters.
 */
#include "engine/physics/physics_world_2d.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

// Matches the fixed step of the default settings, so one Advance(kStep) makes exactly one step;
// the event lists compared below depend on that.
constexpr float kStep = 0.02f;

// Size is the full width and height, and center is an offset from the body's position.
BoxGeometry2D Box(glm::vec2 size, glm::vec2 center = {0, 0}) { return {center, size, 0.0f}; }

// A world with a trigger handler that writes each event as "Begin 1>2" (self user > other user).
struct TriggerWorld {
  // The handler keeps a pointer to this object, so a TriggerWorld must stay where it was
  // constructed.
  explicit TriggerWorld(PhysicsSettings2D settings = {}) : world(settings) {
    world.SetTriggerHandler([this](const TriggerEvent2D& e) {
      // Indexed by the phase's numeric value, so the names must follow the order of the
      // TriggerPhase enumerators.
      static constexpr const char* kNames[] = {"Begin", "Stay", "End"};
      // Written before onEvent runs, so an event is on record even when onEvent throws.
      log.push_back(fmt::format("{} {}>{}", kNames[static_cast<int>(e.phase)], e.selfUser, e.otherUser));
      if (e.phase == TriggerPhase::Stay) stayDt = e.dt;
      if (onEvent) onEvent(e);
    });
  }

  // Bodies made here may not sleep. A test about sleeping has to call world.CreateBody itself.
  BodyId2D Body(BodyType2D type, glm::vec2 at) {
    BodyDef2D def;
    def.type = type;
    def.pose.position = at;
    def.canSleep = false;
    return world.CreateBody(def);
  }

  // The user number is what names the shape in the log, so it should be unique within a test.
  ShapeId2D Shape(BodyId2D body, std::uint64_t user, bool trigger, ShapeGeometry2D geometry = Box({10, 10})) {
    ShapeDef2D def;
    def.geometry = std::move(geometry);
    def.trigger = trigger;
    def.user = user;
    return world.CreateShape(body, def);
  }

  // Clears the log first, so the result holds just the events of this advance, including those
  // caused by changes made since the previous one.
  std::vector<std::string> Frame(float dt = kStep) {
    log.clear();
    world.Advance(dt);
    return log;
  }

  PhysicsWorld2D world;
  std::vector<std::string> log;
  float stayDt = 0;
  std::function<void(const TriggerEvent2D&)> onEvent;
};

using Events = std::vector<std::string>;

// A piece dragged onto a target: kinematic trigger against a bare static collider, both sides told.
TEST(PhysicsTriggers2D, BeginStayEndReachBothSides) {
  TriggerWorld t;
  const BodyId2D piece = t.Body(BodyType2D::Kinematic, {-100, 0});
  t.Shape(piece, 1, true);
  t.Shape(t.Body(BodyType2D::Static, {0, 0}), 2, false);

  EXPECT_EQ(t.Frame(), Events{});
  // Two boxes 10 wide overlap when their centres are less than 10 apart: at -100 they are clear,
  // at -4 they share 6 units.
  t.world.MoveTo(piece, {{-4, 0}, 0});
  EXPECT_EQ(t.Frame(), (Events{"Begin 1>2", "Begin 2>1"}));
  EXPECT_EQ(t.Frame(), (Events{"Stay 1>2", "Stay 2>1"}));
  EXPECT_FLOAT_EQ(t.stayDt, kStep);
  t.world.MoveTo(piece, {{100, 0}, 0});
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));
  EXPECT_EQ(t.Frame(), Events{});
}

TEST(PhysicsTriggers2D, StayComesOncePerFixedStep) {
  TriggerWorld t;
  t.Shape(t.Body(BodyType2D::Kinematic, {0, 0}), 1, true);
  t.Shape(t.Body(BodyType2D::Static, {5, 0}), 2, true);
  // Uses up the Begin pair, so that the frames below contain Stay events alone.
  t.Frame();
  EXPECT_EQ(t.Frame(0.01f).size(), 0u);                         // half a step: nothing yet
  EXPECT_EQ(t.Frame(0.01f), (Events{"Stay 1>2", "Stay 2>1"}));  // the other half
  // Each step reports the contact once to either side: 3 steps * 2 = 6.
  EXPECT_EQ(t.Frame(0.06f).size(), 6u);                         // three steps in one frame
}

// A contact needs a non-static body on one side; shapes of one body never meet.
TEST(PhysicsTriggers2D, WhichBodiesMeet) {
  struct Case {
    BodyType2D a, b;
    bool aTrigger, bTrigger;
    // Whether events arrive, not whether the shapes collide: the solid pairs at the end of the
    // table overlap too. A pair needs at least one trigger and at least one non-static body.
    bool meet;
  };
  const Case cases[] = {
      {BodyType2D::Static, BodyType2D::Static, true, true, false},
      {BodyType2D::Static, BodyType2D::Static, true, false, false},
      {BodyType2D::Kinematic, BodyType2D::Static, true, false, true},
      {BodyType2D::Static, BodyType2D::Kinematic, true, false, true},
      {BodyType2D::Kinematic, BodyType2D::Kinematic, true, true, true},
      {BodyType2D::Dynamic, BodyType2D::Static, false, true, true},
      {BodyType2D::Kinematic, BodyType2D::Kinematic, false, false, false},  // solid: no events at all
      {BodyType2D::Dynamic, BodyType2D::Dynamic, false, false, false},
  };
  for (const Case& c : cases) {
    TriggerWorld t;
    // Keeps the dynamic bodies in place, so overlap depends on the positions alone: centres 3
    // apart, boxes 10 wide.
    t.world.SetGravity({0, 0});
    t.Shape(t.Body(c.a, {0, 0}), 1, c.aTrigger);
    t.Shape(t.Body(c.b, {3, 0}), 2, c.bTrigger);
    const bool met = !t.Frame().empty();
    EXPECT_EQ(met, c.meet) << static_cast<int>(c.a) << c.aTrigger << " vs " << static_cast<int>(c.b) << c.bTrigger;
  }
  // Two overlapping triggers on a kinematic body would meet if they belonged to different bodies;
  // sharing one keeps them silent.
  TriggerWorld same;
  const BodyId2D body = same.Body(BodyType2D::Kinematic, {0, 0});
  same.Shape(body, 1, true);
  same.Shape(body, 2, true);
  EXPECT_EQ(same.Frame(), Events{});
}

TEST(PhysicsTriggers2D, DisablingEndsAndEnablingBeginsAgain) {
  TriggerWorld t;
  const BodyId2D body = t.Body(BodyType2D::Kinematic, {0, 0});
  const ShapeId2D piece = t.Shape(body, 1, true);
  t.Shape(t.Body(BodyType2D::Static, {0, 0}), 2, false);
  t.Frame();

  // Off and on again before any step: still an end, then a new begin.
  t.world.SetEnabled(piece, false);
  t.world.SetEnabled(piece, true);
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1", "Begin 1>2", "Begin 2>1"}));

  // Switching off the body ends its shapes' contacts just as switching off the shape did, and the
  // End pair comes once, not on every later frame.
  t.world.SetEnabled(body, false);
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));
  EXPECT_EQ(t.Frame(), Events{});
  t.world.SetEnabled(body, true);
  EXPECT_EQ(t.Frame(), (Events{"Begin 1>2", "Begin 2>1"}));

  // The shapes still overlap, but a contact without a trigger on either side reports nothing, so
  // the events have to close with an End.
  t.world.SetTrigger(piece, false);  // now both solid
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));
}

TEST(PhysicsTriggers2D, DestroyingEndsTheContact) {
  TriggerWorld t;
  const BodyId2D body = t.Body(BodyType2D::Kinematic, {0, 0});
  const ShapeId2D piece = t.Shape(body, 1, true);
  const ShapeId2D other = t.Shape(t.Body(BodyType2D::Static, {0, 0}), 2, true);
  t.Frame();
  t.world.DestroyShape(piece);
  t.world.DestroyShape(piece);  // twice is harmless
  EXPECT_FALSE(t.world.Exists(piece));
  // The End still carries user 1 although the shape no longer exists, so handlers can tell what
  // left. Its handle must not be expected to resolve by then.
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));

  const ShapeId2D again = t.Shape(body, 3, true);
  EXPECT_NE(again, piece);  // a reused slot is a different handle
  t.Frame();
  // Destroying a body takes its shapes along, and their contacts end as if each shape had been
  // destroyed by itself.
  t.world.DestroyBody(t.world.BodyOf(other));
  EXPECT_EQ(t.Frame(), (Events{"End 3>2", "End 2>3"}));
  EXPECT_FALSE(t.world.Exists(other));
}

// Level code destroys and creates colliders and bodies inside the callback.
TEST(PhysicsTriggers2D, HandlersMayDestroyAndCreate) {
  TriggerWorld t;
  const BodyId2D body = t.Body(BodyType2D::Kinematic, {0, 0});
  const ShapeId2D piece = t.Shape(body, 1, true);
  const BodyId2D target = t.Body(BodyType2D::Static, {0, 0});
  t.Shape(target, 2, false);
  t.Shape(t.Body(BodyType2D::Static, {2, 0}), 3, false);
  bool done = false;
  t.onEvent = [&](const TriggerEvent2D& e) {
    // Without the done flag, the later "Begin 1>3" would also match and add a second shape with
    // user 4.
    if (done || e.phase != TriggerPhase::Begin || e.selfUser != 1) return;
    done = true;
    t.world.DestroyShape(e.self);
    t.world.DestroyBody(e.otherBody);
    // Created in the middle of delivery, so it has no contact in this frame. Its Begin comes with
    // the next step, and only against 3, since the target is gone.
    t.Shape(body, 4, true);
  };
  // Both begins of the piece were due; the second still arrives after the first destroyed it.
  EXPECT_EQ(t.Frame(),
            (Events{"Begin 1>2", "Begin 2>1", "Begin 1>3", "Begin 3>1", "End 1>2", "End 2>1", "End 1>3", "End 3>1"}));
  EXPECT_FALSE(t.world.Exists(piece));
  EXPECT_FALSE(t.world.Exists(target));
  EXPECT_EQ(t.Frame(), (Events{"Begin 4>3", "Begin 3>4"}));
}

TEST(PhysicsTriggers2D, AFailingHandlerIsLoggedAndTheRestDelivered) {
  TriggerWorld t;
  SetLogToStandardError(false);
  int logged = 0;
  // The listener refers to the local counter, so it has to be removed before the test returns.
  const int listener = AddLogListener([&](LogSeverity, std::string_view) { ++logged; });
  t.Shape(t.Body(BodyType2D::Kinematic, {0, 0}), 1, true);
  t.Shape(t.Body(BodyType2D::Static, {0, 0}), 2, true);
  t.onEvent = [](const TriggerEvent2D&) { throw std::runtime_error("level fault"); };
  EXPECT_EQ(t.Frame().size(), 2u);
  // One log entry per failed delivery: the throw on the first side does not stop the call for the
  // second.
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(t.Frame().size(), 2u);  // and the world goes on
  RemoveLogListener(listener);
}

// A collider scaled by a tween gets new geometry every frame; its contact must not flicker.
TEST(PhysicsTriggers2D, NewGeometryKeepsAContactThatStillHolds) {
  TriggerWorld t;
  // The wall's near face is at 12 - 5 = 7, so radius 5 stays clear of it while 8 and 9 reach it.
  // Going from 8 to 9 must give Stay, not an End and a new Begin.
  const ShapeId2D piece = t.Shape(t.Body(BodyType2D::Kinematic, {0, 0}), 1, true, CircleGeometry2D{{0, 0}, 5});
  t.Shape(t.Body(BodyType2D::Static, {12, 0}), 2, false);
  EXPECT_EQ(t.Frame(), Events{});
  t.world.SetGeometry(piece, CircleGeometry2D{{0, 0}, 8});
  EXPECT_EQ(t.Frame(), (Events{"Begin 1>2", "Begin 2>1"}));
  t.world.SetGeometry(piece, CircleGeometry2D{{0, 0}, 9});
  EXPECT_EQ(t.Frame(), (Events{"Stay 1>2", "Stay 2>1"}));
  t.world.SetGeometry(piece, CircleGeometry2D{{0, 0}, 0});  // scaled to nothing
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));
  // The shape itself remains with no pieces and a text saying why, so a later SetGeometry can
  // still address it.
  EXPECT_EQ(t.world.PieceCount(piece), 0);
  EXPECT_FALSE(t.world.ShapeProblem(piece).empty());
}

// A ball at rest in a zone (513) keeps getting Stay although Box2D put it to sleep.
TEST(PhysicsTriggers2D, StayGoesOnWhileTheBodySleeps) {
  TriggerWorld t({.gravity = {0, -10}});
  const BodyId2D ground = t.world.CreateBody({});
  t.Shape(ground, 1, false, Box({20, 1}));
  // The zone spans y 0 to 4 and belongs to the ground's own body, so it reports the ball but not
  // the floor.
  t.Shape(ground, 2, true, Box({4, 4}, {0, 2}));
  BodyDef2D def;
  def.type = BodyType2D::Dynamic;
  def.pose.position = {0, 1.2f};
  // Made directly in the world, because Body() would forbid sleeping. The ball falls from 1.2 to
  // rest at 1.0, the floor's top at 0.5 plus its radius.
  const BodyId2D ball = t.world.CreateBody(def);
  t.Shape(ball, 3, false, CircleGeometry2D{{0, 0}, 0.5f});
  for (int i = 0; i < 100; ++i) t.Frame();
  EXPECT_FALSE(t.world.IsAwake(ball));
  // The solid contact between floor and ball gives no events, so only the zone's pair appears.
  EXPECT_EQ(t.Frame(), (Events{"Stay 2>3", "Stay 3>2"}));
}

TEST(PhysicsLayers2D, MatrixAndRunTimeLayerChanges) {
  PhysicsLayers layers;
  layers.SetName(11, "WaterEffectLayer");
  layers.SetName(12, "LavaEffectLayer");
  layers.SetName(20, "Questions");
  layers.SetCollides(11, 12, false);
  EXPECT_EQ(layers.Find("LavaEffectLayer"), 12);
  EXPECT_EQ(layers.Find("Lava"), std::nullopt);
  // Names that no layer has are skipped, so "Nothing" adds no bit to the mask.
  EXPECT_EQ(layers.MaskOf({"WaterEffectLayer", "Questions", "Nothing"}), (1u << 11) | (1u << 20));
  // SetCollides was given (11, 12); the rule holds in both directions. A layer number outside the
  // table, such as 40 below, collides with nothing.
  EXPECT_FALSE(layers.Collides(12, 11));
  EXPECT_TRUE(layers.Collides(11, 11));
  EXPECT_FALSE(layers.Collides(11, 40));

  TriggerWorld t;
  t.world.SetLayers(layers);
  t.world.SetGravity({0, -10});
  ShapeDef2D water;
  water.geometry = Box({10, 10});
  water.trigger = true;
  water.layer = 11;
  water.user = 1;
  t.world.CreateShape(t.Body(BodyType2D::Static, {0, 0}), water);
  ShapeDef2D drop;
  drop.geometry = CircleGeometry2D{{0, 0}, 1};
  drop.layer = 12;
  drop.user = 2;
  const ShapeId2D lava = t.world.CreateShape(t.Body(BodyType2D::Kinematic, {0, 0}), drop);
  EXPECT_EQ(t.Frame(), Events{});
  // Changing the layer of a shape that already overlaps re-evaluates its contacts without any
  // movement: the allowed layer brings a Begin, the forbidden one an End.
  t.world.SetLayer(lava, 11);
  EXPECT_EQ(t.Frame(), (Events{"Begin 1>2", "Begin 2>1"}));
  t.world.SetLayer(lava, 12);
  EXPECT_EQ(t.Frame(), (Events{"End 1>2", "End 2>1"}));

  // Solid contacts follow the matrix too: a ball on a layer that misses the floor's falls through it.
  PhysicsWorld2D world;
  world.SetLayers(layers);
  ShapeDef2D floor;
  floor.geometry = Box({20, 1});
  floor.layer = 11;
  world.CreateShape(world.CreateBody({}), floor);
  BodyDef2D ballDef;
  ballDef.type = BodyType2D::Dynamic;
  ballDef.pose.position = {0, 2};
  const BodyId2D ball = world.CreateBody(ballDef);
  world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 0.5f}, .layer = 12});
  for (int i = 0; i < 50; ++i) world.Step();
  // Stopped by the floor, the ball would rest at y = 0.5 + 0.5 = 1, so a negative height shows
  // that it passed through.
  EXPECT_LT(world.GetPose(ball).position.y, -1.0f);
}

TEST(PhysicsLayers2D, AnUnknownLayerIsReportedAndLayerZeroUsed) {
  PhysicsWorld2D world;
  // A mask has one bit per layer, 0 to 31, so 32 is the first number that does not fit. The shape
  // is still created, and its problem text names the rejected number.
  const ShapeId2D shape = world.CreateShape(world.CreateBody({}), {.geometry = Box({1, 1}), .layer = 32});
  EXPECT_EQ(world.Layer(shape), 0);
  EXPECT_NE(world.ShapeProblem(shape).find("layer 32"), std::string_view::npos);
}

// Resting: a ball on a floor and a box on a gentle slope, at both scales, stay put within 0.1 units over a second.
TEST(PhysicsBodies2D, RestWithoutJitter) {
  struct Case {
    float pixelsPerMetre;
    bool onSlope;
    bool canSleep;
  };
  // Copies each Case, as the list holds temporaries. The runs without sleep are the stricter ones:
  // there the solver itself must hold the body still, since sleep cannot freeze it.
  for (const Case c : {Case{1, false, true}, Case{1, true, true}, Case{100, false, true}, Case{100, true, true},
                       Case{1, false, false}, Case{1, true, false}, Case{100, false, false}}) {
    const float u = c.pixelsPerMetre;  // world units per metre
    // Gravity grows with the scale, so the motion in metres is the same at both scales, while the
    // limit of 0.1 world units becomes 100 times tighter in metres at scale 100.
    PhysicsWorld2D world({.pixelsPerMetre = u, .gravity = {0, -9.81f * u}});
    const float slope = c.onSlope ? 0.25f : 0.0f;  // radians; below the friction angle of 0.4
    const BodyId2D ground = world.CreateBody({.pose = {{0, 0}, slope}});
    world.CreateShape(ground, {.geometry = Box({20 * u, 1 * u})});
    BodyDef2D def;
    def.type = BodyType2D::Dynamic;
    // Placed along the slope's normal, 1.5u from the ground's centre. Both half heights are 0.5u,
    // so contact comes at 1.0u, after a gap of 0.5u.
    def.pose = {glm::vec2{-std::sin(slope), std::cos(slope)} * (1.5f * u), slope};
    def.canSleep = c.canSleep;
    const BodyId2D body = world.CreateBody(def);
    const ShapeGeometry2D geometry = c.onSlope ? ShapeGeometry2D{Box({u, u})} : CircleGeometry2D{{0, 0}, 0.5f * u};
    world.CreateShape(body, {.geometry = geometry});
    for (int i = 0; i < 100; ++i) world.Advance(kStep);  // fall and settle for 2 s
    const glm::vec2 settled = world.GetPose(body).position;
    // The start height is at least 1.45u and the resting height at most about 1.0u, so this
    // catches a body that never came down.
    EXPECT_LT(settled.y, 1.2f * u) << "it fell";
    float moved = 0;
    for (int i = 0; i < 50; ++i) {
      world.Advance(kStep);
      // Keeps the largest distance seen, so shaking that returns to the starting point is caught
      // as well.
      moved = std::max(moved, glm::distance(settled, world.GetPose(body).position));
    }
    EXPECT_LT(moved, 0.1f) << "scale " << u << (c.onSlope ? " on the slope" : " on the floor")
                           << (c.canSleep ? "" : " without sleeping");
  }
}

// A bullet at canvas speeds hits a wall 4 pixels thick, whether the wall is static, kinematic or dynamic.
TEST(PhysicsBodies2D, FastBodiesDoNotTunnelThroughThinWalls) {
  for (const float speed : {750.0f, 1500.0f, 3000.0f}) {
    for (const BodyType2D wallType : {BodyType2D::Static, BodyType2D::Kinematic, BodyType2D::Dynamic}) {
      // Without gravity the ball flies level. At 3000 it covers 60 pixels per step, far more than
      // its diameter of 12 plus the wall's 4, so checking positions only at the end of each step
      // could miss the wall.
      PhysicsWorld2D world({.pixelsPerMetre = 100, .gravity = {0, 0}});
      const BodyId2D wall =
          world.CreateBody({.type = wallType, .pose = {{300, 0}, 0}, .mass = 1000, .fixedRotation = true});
      world.CreateShape(wall, {.geometry = Box({4, 400})});
      const BodyId2D ball =
          world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0, 0}, 0}, .velocity = {speed, 0}, .bullet = true});
      world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 6}, .restitution = 0.5f});
      for (int i = 0; i < 60; ++i) {
        world.Advance(kStep);
        // Compared with the wall's current position, because the dynamic wall is itself pushed
        // along by the hit. Tested after every step, so a failure names the first bad speed and
        // wall type.
        ASSERT_LT(world.GetPose(ball).position.x, world.GetPose(wall).position.x)
            << "speed " << speed << " wall " << static_cast<int>(wallType);
      }
      // 60 steps are 1.2 s, in which even the slowest ball could travel 900 pixels, so it has long
      // since reached the wall at 300.
      EXPECT_LT(world.Velocity(ball).x, 0.0f) << "it bounced back";
    }
  }
}

// 1091 pushes with one-step forces of 10000 and 40000 on a body of mass 1 in canvas pixels. A force lasts the whole
// fixed step, also in a world that cuts its steps into parts.
TEST(PhysicsBodies2D, ForceActsForOneStepInWorldUnits) {
  // The same velocities are expected in all three worlds: neither the scale nor the number of
  // sub-steps may show in the results.
  for (const auto& [u, subSteps] : {std::pair{1.0f, 1}, std::pair{100.0f, 1}, std::pair{1.0f, 3}}) {
    PhysicsWorld2D world({.pixelsPerMetre = u, .gravity = {0, 0}, .subSteps = subSteps});
    const BodyId2D body = world.CreateBody({.type = BodyType2D::Dynamic, .mass = 2});
    // The body states a mass of 2, which takes precedence over whatever density 7 would give for
    // this circle.
    world.CreateShape(body, {.geometry = CircleGeometry2D{{0, 0}, 0.5f * u}, .density = 7});
    world.AddForce(body, {4000, 0});
    world.Advance(kStep);
    // 4000 / 2 * 0.02 = 40. With three sub-steps, a force dropped after the first part would give
    // only about 13.3.
    EXPECT_NEAR(world.Velocity(body).x, 4000 / 2.0f * kStep, 0.01f);
    world.Advance(kStep);
    EXPECT_NEAR(world.Velocity(body).x, 40.0f, 0.01f) << "the force lasted one step";
    world.AddImpulse(body, {0, 50});
    // An impulse changes the velocity at once, without a step: 50 / 2 = 25.
    EXPECT_NEAR(world.Velocity(body).y, 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(world.Mass(body), 2.0f);
  }
}

TEST(PhysicsBodies2D, DragGravityScaleAndTypeSwitches) {
  PhysicsWorld2D world({.gravity = {0, -10}});
  const BodyId2D body =
      world.CreateBody({.type = BodyType2D::Dynamic, .velocity = {10, 0}, .mass = 3, .linearDrag = 1});
  world.CreateShape(body, {.geometry = CircleGeometry2D{}});
  world.SetGravityScale(body, 0);
  world.Advance(kStep);
  // Drag is applied implicitly as v / (1 + step * drag), here 10 / 1.02 = 9.804.
  EXPECT_NEAR(world.Velocity(body).x, 10 / (1 + kStep), 1e-4f);
  EXPECT_FLOAT_EQ(world.Velocity(body).y, 0.0f);

  world.SetType(body, BodyType2D::Static);
  EXPECT_EQ(world.Type(body), BodyType2D::Static);
  const glm::vec2 at = world.GetPose(body).position;
  world.Advance(kStep);
  // The body was still moving at about 9.8 when it became static, so an unchanged position shows
  // that this motion no longer acts.
  EXPECT_EQ(world.GetPose(body).position, at);
  world.SetType(body, BodyType2D::Dynamic);
  world.SetGravityScale(body, 1);
  world.Advance(kStep);
  EXPECT_LT(world.Velocity(body).y, 0.0f);
  EXPECT_FLOAT_EQ(world.Mass(body), 3.0f) << "the stated mass survives a type switch";
  world.AddImpulse(body, {3, 0});
  // 3 / 3 = 1 on top of a velocity of zero. Had the old motion come back with the dynamic type,
  // this would be near 10.
  EXPECT_NEAR(world.Velocity(body).x, 1.0f, 1e-3f) << "becoming static stopped it";
}

// Pins and lifts follow their transforms by velocity, so they push what is in the way; a trigger may teleport.
TEST(PhysicsBodies2D, KinematicBodiesFollowTheirTargets) {
  PhysicsWorld2D world({.gravity = {0, 0}});
  const BodyId2D pusher = world.CreateBody({.type = BodyType2D::Kinematic});
  world.CreateShape(pusher, {.geometry = Box({1, 1})});
  const BodyId2D ball = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{1.5f, 0}, 0}});
  world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 0.5f}});
  for (int i = 1; i <= 20; ++i) {
    // The target is reached during the next Advance: 0.1 per step of 0.02 s means a velocity of 5.
    // MoveTo has to be repeated each step to keep the body going.
    world.MoveTo(pusher, {{0.1f * static_cast<float>(i), 0}, 0.05f * static_cast<float>(i)});
    world.Advance(kStep);
    const Pose2D pose = world.GetPose(pusher);
    ASSERT_EQ(pose.position, glm::vec2(0.1f * i, 0)) << "lands exactly on the target";
    ASSERT_FLOAT_EQ(pose.angle, 0.05f * i);
  }
  // The pusher ends at x = 2 with its face at about 2.5. A ball left alone would still be at 1.5.
  EXPECT_GT(world.GetPose(ball).position.x, 2.4f) << "the ball was pushed";
  // No new target was given, so this step has to clear the following velocity; otherwise the
  // pusher would drift on.
  world.Advance(kStep);
  EXPECT_EQ(world.Velocity(pusher), glm::vec2(0)) << "stands once there";

  // Must come before MoveTo: in this mode the pose changes at once, as the next check shows
  // without an Advance.
  world.SetFollowMode(pusher, FollowMode2D::Teleport);
  world.MoveTo(pusher, {{-50, 0}, 0});
  EXPECT_EQ(world.GetPose(pusher).position, glm::vec2(-50, 0));
}

// Particles on a moving lift ride with it, carried by friction (180, 182), also in a world that steps in thirds
// without sweeps, where the lift must travel its whole way within each step's parts to carry them as far.
TEST(PhysicsBodies2D, RidersAreCarriedByAMovingLift) {
  for (const auto& [continuous, subSteps] : {std::pair{true, 1}, std::pair{false, 3}}) {
    PhysicsWorld2D world({.gravity = {0, -10}, .continuous = continuous, .subSteps = subSteps});
    const BodyId2D lift = world.CreateBody({.type = BodyType2D::Kinematic});
    world.CreateShape(lift, {.geometry = Box({6, 0.5f})});
    const BodyId2D rider = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0, 0.76f}, 0}});
    world.CreateShape(rider, {.geometry = Box({1, 1})});
    // Lets the rider settle first, so that its start is a resting position: it begins 0.01 above
    // the 0.75 where it touches the lift.
    for (int i = 0; i < 50; ++i) world.Advance(kStep);
    const glm::vec2 start = world.GetPose(rider).position;
    for (int i = 1; i <= 50; ++i) {
      world.MoveTo(lift, {{0.02f * static_cast<float>(i), 0.01f * static_cast<float>(i)}, 0});
      world.Advance(kStep);
    }
    const glm::vec2 moved = world.GetPose(rider).position - start;
    // The lift travels 1.0 sideways and 0.5 up. Friction needs time to bring the rider up to
    // speed, so it may lag sideways but not run ahead, while its height has to follow closely.
    EXPECT_GT(moved.x, 0.7f) << subSteps << " sub-steps";
    EXPECT_LT(moved.x, 1.05f) << subSteps << " sub-steps";
    EXPECT_NEAR(moved.y, 0.5f, 0.05f) << subSteps << " sub-steps";
  }
}

// A gate slid out from under a heap (505's pools): what slept on it must fall, for static and kinematic gates alike.
TEST(PhysicsBodies2D, ABodyAsleepOnAGateFallsWhenTheGateIsPutElsewhere) {
  for (const BodyType2D gateType : {BodyType2D::Static, BodyType2D::Kinematic}) {
    PhysicsWorld2D world({.gravity = {0, -10}});
    const BodyId2D gate = world.CreateBody({.type = gateType});
    world.CreateShape(gate, {.geometry = Box({1, 0.2f})});
    const BodyId2D drop = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0, 0.25f}, 0}});
    world.CreateShape(drop, {.geometry = CircleGeometry2D{{0, 0}, 0.15f}});
    for (int i = 0; i < 200; ++i) world.Advance(kStep);
    // Precondition of the test: a drop still awake would fall anyway and prove nothing about
    // waking.
    ASSERT_FALSE(world.IsAwake(drop));
    // Moved by pose, not by a following motion, so no moving contact disturbs the sleeper. At x =
    // 3 the gate's near edge is at 2.5, well clear of the drop.
    world.SetPose(gate, {{3, 0}, 0});
    for (int i = 0; i < 20; ++i) world.Advance(kStep);
    // 0.4 s of falling at 10 covers about 0.8 units, from 0.25 to roughly -0.55. The limit leaves
    // almost no slack, so a wake-up a few steps late fails.
    EXPECT_LT(world.GetPose(drop).position.y, -0.5f) << static_cast<int>(gateType);
  }
}

TEST(PhysicsBodies2D, NonFiniteInputIsIgnored) {
  PhysicsWorld2D world;
  const float nan = std::nanf("");
  // The body is still created: the unusable pose leaves it at a finite position, and the negative
  // mass becomes 1, as checked at the end.
  const BodyId2D body = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{nan, 1}, nan}, .mass = -1});
  world.CreateShape(body, {.geometry = CircleGeometry2D{{nan, 0}, nan}});
  world.CreateShape(body, {.geometry = Box({nan, 1})});
  world.SetPose(body, {{std::numeric_limits<float>::infinity(), 0}, 0});
  world.SetVelocity(body, {nan, 0});
  world.AddForce(body, {0, nan});
  // A frame time that is not a number must not spoil the stored time either, hence the ordinary
  // step right after it.
  world.Advance(nan);
  world.Advance(kStep);
  EXPECT_TRUE(std::isfinite(world.GetPose(body).position.x));
  EXPECT_FLOAT_EQ(world.Mass(body), 1.0f);
}

TEST(PhysicsBodies2D, AbsentHandlesAreIgnored) {
  PhysicsWorld2D world;
  const BodyId2D body = world.CreateBody({});
  const ShapeId2D shape = world.CreateShape(body, {});
  world.DestroyBody(body);
  world.DestroyBody(body);
  EXPECT_FALSE(world.Exists(shape));
  // A failed creation returns a handle that tests as false instead of throwing.
  EXPECT_FALSE(world.CreateShape(body, {}));
  world.SetVelocity(body, {1, 1});
  world.SetGeometry(shape, Box({2, 2}));
  // Reading through a stale handle gives a neutral value, here zero velocity, even after the
  // attempt to set one.
  EXPECT_EQ(world.Velocity(body), glm::vec2(0));
  EXPECT_FALSE(world.AreTouching(shape, shape));
}

// A cup drawn as one concave outline: a ball dropped into it rests on the inner floor, not on the hull's lid.
TEST(PhysicsPolygons2D, ConcaveOutlineCollidesAsDrawn) {
  PhysicsWorld2D world({.gravity = {0, -10}});
  const std::vector<glm::vec2> cup = {{-3, 0}, {3, 0}, {3, 4}, {2, 4}, {2, 1}, {-2, 1}, {-2, 4}, {-3, 4}};
  // The double braces make a list of outlines with the cup as its only entry.
  const ShapeId2D cupShape = world.CreateShape(world.CreateBody({}), {.geometry = PolygonGeometry2D{{cup}}});
  EXPECT_GE(world.PieceCount(cupShape), 2);
  EXPECT_TRUE(world.ShapeProblem(cupShape).empty());
  const BodyId2D ball = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0, 6}, 0}});
  const ShapeId2D ballShape = world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 0.5f}});
  for (int i = 0; i < 150; ++i) world.Advance(kStep);
  // Inner floor at 1 plus radius 0.5. Resting on a lid across the rim at y = 4 would give 4.5.
  EXPECT_NEAR(world.GetPose(ball).position.y, 1.5f, 0.05f);
  EXPECT_TRUE(world.AreTouching(ballShape, cupShape));

  // A dynamic L dropped on the cup's rim: polygon against polygon.
  const std::vector<glm::vec2> ell = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  // The position is the L's corner at its local origin. Its centre of mass lies about 0.68 to the
  // right, at x = -2.32, above the cup's left wall from -3 to -2, so it can balance there.
  const BodyId2D piece = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{-3, 6}, 0}});
  const ShapeId2D pieceShape = world.CreateShape(piece, {.geometry = PolygonGeometry2D{{ell}}});
  for (int i = 0; i < 150; ++i) world.Advance(kStep);
  EXPECT_GT(world.GetPose(piece).position.y, 3.5f) << "held by the rim";
  EXPECT_TRUE(world.AreTouching(pieceShape, cupShape));
}

TEST(PhysicsPolygons2D, BrokenOutlinesDoNotCrash) {
  struct Case {
    const char* what;
    std::vector<std::vector<glm::vec2>> paths;
    bool anyPieces;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"bow tie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, true},
      {"collinear", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, false},
      {"one point", {{{1, 1}, {1, 1}, {1, 1}}}, false},
      {"empty", {{}}, false},
      {"no paths", {}, false},
      {"not finite", {{{0, 0}, {nan, 1}, {1, 1}}}, false},
      {"back and forth", {{{0, 0}, {1, 0}, {2, 0}, {1, 0}}}, false},
      {"star scribble", {{{0, 0}, {4, 3}, {-1, 3}, {3, 0}, {1.5f, 4}, {0, 0}, {4, 3}}}, true},
      {"good and bad", {{{0, 0}, {1, 0}, {1, 1}}, {{5, 5}, {5, 5}}}, true},
  };
  for (const Case& c : cases) {
    PhysicsWorld2D world;
    const BodyId2D body = world.CreateBody({.type = BodyType2D::Dynamic});
    const ShapeId2D shape = world.CreateShape(body, {.geometry = PolygonGeometry2D{c.paths}});
    for (int i = 0; i < 5; ++i) world.Advance(kStep);
    EXPECT_TRUE(world.Exists(shape)) << c.what;
    // One usable outline is enough for a shape to have pieces: "good and bad" keeps its triangle
    // although the second path is two equal points.
    EXPECT_EQ(world.PieceCount(shape) > 0, c.anyPieces) << c.what;
    // A shape without pieces has to say why. For shapes that kept some pieces the text is not
    // checked.
    if (!c.anyPieces) {
      EXPECT_FALSE(world.ShapeProblem(shape).empty()) << c.what;
    }
  }
}

TEST(PhysicsQueries2D, PointPickGivesHitPointAndBounds) {
  PhysicsWorld2D world({.pixelsPerMetre = 100});
  const BodyId2D button = world.CreateBody({.pose = {{540, 960}, 0}});
  world.CreateShape(button, {.geometry = Box({200, 100}, {10, 0}), .user = 7});
  const ShapeId2D zone = world.CreateShape(world.CreateBody({.pose = {{500, 960}, 0}}),
                                           {.geometry = CircleGeometry2D{{0, 0}, 80}, .trigger = true, .user = 8});

  // The point lies in both shapes: the box covers x 450 to 650 and y 910 to 1010, and the circle's
  // centre is about 67 away, within its radius of 80. No step has run, so queries see new shapes
  // at once.
  const auto hits = world.OverlapPoint({560, 990});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].user, 7u);
  EXPECT_EQ(hits[0].point, glm::vec2(560, 990));
  EXPECT_NEAR(hits[0].bounds.min.x, 450, 1e-3);
  EXPECT_NEAR(hits[0].bounds.max.y, 1010, 1e-3);
  EXPECT_EQ(hits[1].shape, zone);
  EXPECT_TRUE(hits[1].trigger);
  EXPECT_NEAR(hits[1].bounds.Size().x, 160, 1e-3);

  EXPECT_EQ(world.OverlapPoint({560, 990}, {.triggers = false}).size(), 1u);
  // Neither shape is on layer 5, so the mask removes both.
  EXPECT_EQ(world.OverlapPoint({560, 990}, {.layers = 1u << 5}).size(), 0u);
  EXPECT_TRUE(world.OverlapPoint({700, 990}).empty());
}

TEST(PhysicsQueries2D, CircleOverlapFilteredByTheCaller) {
  PhysicsWorld2D world;
  std::vector<ShapeId2D> drops;
  for (int i = 0; i < 4; ++i) {
    const BodyId2D body =
        world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0.2f * static_cast<float>(i), 0}, 0}});
    drops.push_back(world.CreateShape(body, {.geometry = CircleGeometry2D{{0, 0}, 0.05f}, .user = std::uint64_t(i)}));
  }
  // Together with a drop's radius of 0.05 this reaches about 0.177: the drops 0.1 to either side
  // are found, the next ones at 0.3 are not.
  const float r = 0.1265832f;
  EXPECT_EQ(world.OverlapCircle({0.1f, 0}, r).size(), 2u);
  // The circle covers drops 1 and 2, and the caller's filter leaves only the odd user, drop 1.
  const auto odd = world.OverlapCircle({0.3f, 0}, r, {}, [](const ShapeHit2D& hit) { return hit.user % 2 == 1; });
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].shape, drops[1]);
  EXPECT_TRUE(world.OverlapCircle({0.1f, 0}, 0).empty());
}

TEST(PhysicsQueries2D, TouchingShapesAndLayers) {
  PhysicsLayers layers;
  layers.SetName(3, "Ground");
  PhysicsWorld2D world({.gravity = {0, -10}});
  world.SetLayers(layers);
  const ShapeId2D ground = world.CreateShape(world.CreateBody({}), {.geometry = Box({20, 1}), .layer = 3});
  const BodyId2D ball = world.CreateBody({.type = BodyType2D::Dynamic, .pose = {{0, 3}, 0}});
  const ShapeId2D ballShape = world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 0.5f}});
  // 0.1 larger than the solid ball: with the ball resting at y = 1 it reaches down to 0.4, below
  // the ground's top at 0.5, so it clearly overlaps.
  const ShapeId2D sensor =
      world.CreateShape(ball, {.geometry = CircleGeometry2D{{0, 0}, 0.6f}, .trigger = true, .layer = 4});
  const LayerMask groundMask = layers.MaskOf({"Ground"});
  // Before the first step the ball hangs at y = 3, so nothing is touching yet.
  EXPECT_FALSE(world.IsTouchingLayers(ballShape, groundMask));
  for (int i = 0; i < 100; ++i) world.Advance(kStep);
  EXPECT_TRUE(world.AreTouching(ballShape, ground));
  EXPECT_TRUE(world.AreTouching(ground, ballShape));
  EXPECT_TRUE(world.IsTouchingLayers(ballShape, groundMask));
  EXPECT_TRUE(world.IsTouchingLayers(sensor, groundMask)) << "the trigger child overlaps the ground";
  EXPECT_FALSE(world.IsTouchingLayers(ballShape, PhysicsLayers::Bit(4))) << "not its own body's trigger";
  EXPECT_FALSE(world.AreTouching(ballShape, sensor));
}

TEST(PhysicsTime2D, FixedStepsFromFrameTime) {
  PhysicsWorld2D world({.fixedStep = 0.02f, .maxStepsPerAdvance = 4});
  EXPECT_EQ(world.Advance(0.016f), 0);
  // Leftover time is carried over: 0.016 + 0.016 = 0.032 gives one step and leaves 0.012, which
  // the next 0.02 again raises to 0.032.
  EXPECT_EQ(world.Advance(0.016f), 1);
  EXPECT_EQ(world.Advance(0.02f), 1);
  // 1.0 s would be 50 steps. Dropping the rest keeps one slow frame from causing a row of further
  // slow ones.
  EXPECT_EQ(world.Advance(1.0f), 4) << "a long frame is capped";
  EXPECT_EQ(world.Advance(0.0f), 0) << "and its excess dropped";
  EXPECT_EQ(world.Advance(-1.0f), 0);
  int hooks = 0;
  world.Advance(0.04f, [&](float dt) {
    ++hooks;
    EXPECT_FLOAT_EQ(dt, 0.02f);
    // The nested call returns without stepping, and its 1.0 s must not add steps to the outer
    // call: the hook still runs just twice.
    EXPECT_EQ(world.Advance(1.0f), 0) << "no stepping from inside a step";
  });
  EXPECT_EQ(hooks, 2);
}

}  // namespace
}  // namespace tessarel
