#include "engine/physics/physics_world_3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarel {
namespace {

BodyDef3D Floor() {
  BodyDef3D def;
  def.geometry = BoxGeometry3D{{20, 1, 20}};
  def.position = {0, -0.5f, 0};
  def.user = 1;
  return def;
}

BodyDef3D Ball(glm::vec3 at, std::uint64_t user = 2) {
  BodyDef3D def;
  def.type = BodyType3D::Dynamic;
  def.geometry = SphereGeometry3D{0.5f};
  def.position = at;
  def.user = user;
  return def;
}

TEST(PhysicsWorld3D, BodiesFallRestAndKeepFrozenAxes) {
  PhysicsWorld3D world;
  world.CreateBody(Floor());
  BodyId3D ball = world.CreateBody(Ball({0, 3, 0}));
  BodyDef3D slider = Ball({3, 0.5f, 0}, 3);
  slider.freezePosition = {false, true, true};
  slider.freezeRotation = {true, true, true};
  BodyId3D slide = world.CreateBody(slider);
  world.SetVelocity(slide, {2, 5, 5});  // only x survives the freeze

  for (int i = 0; i < 150; ++i) world.Advance(1.0f / 60.0f);
  EXPECT_NEAR(world.Position(ball).y, 0.5f, 0.05f);
  EXPECT_NEAR(world.Position(slide).y, 0.5f, 1e-4f);
  EXPECT_NEAR(world.Position(slide).z, 0.0f, 1e-4f);
  EXPECT_GT(world.Position(slide).x, 4.0f);
  EXPECT_FLOAT_EQ(world.Velocity(slide).z, 0.0f);

  // An instant velocity change; turning a body static stops it.
  world.SetVelocity(ball, {0, 10, 0});
  EXPECT_FLOAT_EQ(world.Velocity(ball).y, 10.0f);
  world.SetType(ball, BodyType3D::Static);
  world.Step();
  EXPECT_FLOAT_EQ(world.Velocity(ball).y, 0.0f);
}

TEST(PhysicsWorld3D, ABodyWithoutGravityFloatsThroughGravityChangesAndTypeChanges) {
  PhysicsWorld3D world;
  BodyId3D ball = world.CreateBody(Ball({0, 3, 0}));
  world.SetUseGravity(ball, false);
  world.SetGravity({0, 0, 9.81f});
  world.SetType(ball, BodyType3D::Kinematic);
  world.SetType(ball, BodyType3D::Dynamic);
  for (int i = 0; i < 30; ++i) world.Step();
  EXPECT_NEAR(world.Position(ball).y, 3.0f, 1e-4f);
  EXPECT_NEAR(world.Position(ball).z, 0.0f, 1e-4f);
  world.SetUseGravity(ball, true);
  for (int i = 0; i < 30; ++i) world.Step();
  EXPECT_GT(world.Position(ball).z, 1.0f);
}

TEST(PhysicsWorld3D, TriggersReportBeginAndEndOnce) {
  PhysicsWorld3D world;
  std::vector<std::string> log;
  world.SetTriggerHandler([&](const TriggerEvent3D& e) {
    log.push_back((e.phase == TriggerPhase3D::Begin ? "Begin " : "End ") + std::to_string(e.selfUser) + ">" +
                  std::to_string(e.otherUser));
  });
  BodyDef3D zone;
  zone.geometry = BoxGeometry3D{{2, 2, 2}};
  zone.trigger = true;
  zone.user = 9;
  world.CreateBody(zone);
  BodyDef3D ball = Ball({-5, 0, 0});
  ball.velocity = {5, 0, 0};
  world.SetGravity({0, 0, 0});
  BodyId3D id = world.CreateBody(ball);
  for (int i = 0; i < 100; ++i) world.Step();  // 2 s: through the zone and out
  EXPECT_EQ(log, (std::vector<std::string>{"Begin 9>2", "End 9>2"}));
  EXPECT_GT(world.Position(id).x, 4.9f);  // a trigger does not stop it

  // A body destroyed inside the zone ends its contact without an event; a new one begins afresh.
  log.clear();
  world.DestroyBody(id);
  EXPECT_FALSE(world.Exists(id));
  BodyId3D inside = world.CreateBody(Ball({0, 0, 0}, 4));
  world.SetVelocity(inside, {0, 0, 0});
  world.Step();
  world.DestroyBody(inside);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Begin 9>4"}));
  EXPECT_NE(inside, id);  // the reused slot has a new generation
}

TEST(PhysicsWorld3D, RayAndSphereCasts) {
  PhysicsWorld3D world;
  world.CreateBody(Floor());
  world.CreateBody(Ball({0, 0.5f, 0}, 5));
  world.CreateBody(Ball({0.3f, 0.5f, 4}, 6));  // off the ray's line, inside the sphere's reach
  world.Step();

  CastHit3D hit;
  ASSERT_TRUE(world.RayCast({0, 10, 0}, {0, -1, 0}, 30, &hit));
  EXPECT_EQ(hit.user, 5u);
  EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
  EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, 1, 0}, 30, &hit));
  EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, 0, 0}, 30, &hit));  // no direction: no ray

  // Every body along the way, nearest first, each once; the one it starts in too.
  auto hits = world.SphereCastAll({0, 0.5f, -3}, 0.5f, {0, 0, 1}, 30);
  std::vector<std::uint64_t> users;
  users.reserve(hits.size());
  for (const auto& h : hits) users.push_back(h.user);
  ASSERT_GE(users.size(), 3u);
  EXPECT_EQ(users[0], 1u);  // the floor it rests on
  EXPECT_EQ(users[1], 5u);
  EXPECT_EQ(users[2], 6u);
}

}  // namespace
}  // namespace tessarel
