// Liquids: drawing the merged surface of a heap of drops, and Rainbow Falls (question 505) with all seven pools
// pouring at once: the frame's update and draw-list time, and its physics step beside Box2D's own for the same circles.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_system_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/render/metaballs.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/templates/template_library.h"
#include "engine/ui/render_system.h"
#include "levels/mechanics/liquid/liquid_particles.h"

namespace tessarel {
namespace {

using Seconds = std::chrono::duration<double>;
using Stopwatch = std::chrono::steady_clock;

// Argument: picture units per pixel over a 900 x 900 area.
void BM_MetaballSurface(benchmark::State& state) {
  const float cell = static_cast<float>(state.range(0));
  std::vector<glm::vec2> drops;
  drops.reserve(294);
  for (int i = 0; i < 294; ++i) {
    const int column = i % 36;
    const int row = i / 36;
    const int nudge = i % 5;
    drops.emplace_back(60 + 22.0f * static_cast<float>(column),
                       60 + 21.0f * static_cast<float>(row) + 3.0f * static_cast<float>(nudge));
  }
  Image picture;
  picture.width = static_cast<int>(900 / cell);
  picture.height = picture.width;
  std::vector<float> field;
  const MetaballStyle style{12, {0.3f, 0.6f, 1, 1}, 0.35f};
  for (auto _ : state) {
    DrawMetaballs(drops, {0, 0}, {900, 900}, style, picture, field);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_MetaballSurface)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

// Times the 2-D physics system's fixed step: one system runs just before it, one just after.
double physicsSeconds = 0;
int physicsSteps = 0;
Stopwatch::time_point physicsStart;
struct BeforePhysics final : SceneSystem {
  explicit BeforePhysics(Scene&) {}
  void FixedStep(float) override { physicsStart = Stopwatch::now(); }
  int Order() const override { return 99; }
};
struct AfterPhysics final : SceneSystem {
  explicit AfterPhysics(Scene&) {}
  void FixedStep(float) override {
    physicsSeconds += Seconds(Stopwatch::now() - physicsStart).count();
    ++physicsSteps;
  }
  int Order() const override { return 101; }
};

template <class F>
void EachBelow(const Node& node, F&& visit) {
  node.ForEachChild([&](const Node& child) {
    visit(child);
    EachBelow(child, visit);
  });
}

float AngleOf(const Node& node, const Node& board) {
  const glm::quat turn = glm::inverse(board.WorldRotation()) * node.WorldRotation();
  return 2.0f * std::atan2(turn.z, turn.w);
}

/// The same bodies in a Box2D world of their own: every solid box, the lake's trigger as a sensor, and every drop as
/// a circle that never sleeps, with the level's gravity, friction and mass. Returns the gates' bodies.
std::vector<b2Body*> Mirror(b2World& world, const Node& board, std::vector<const Node*>& gateNodes) {
  std::vector<b2Body*> gates;
  EachBelow(board, [&](const Node& node) {
    const glm::vec3 at = board.WorldToLocal(node.WorldPosition());
    if (const auto* box = node.Get<BoxCollider2D>()) {
      b2BodyDef def;
      def.position = {at.x, at.y};
      def.angle = AngleOf(node, board);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape shape;
      const glm::vec2 size = node.Size();
      shape.SetAsBox(size.x / 2, size.y / 2);
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.friction = 0.02f;
      fixture.isSensor = box->isTrigger();
      body->CreateFixture(&fixture);
      if (node.name().rfind("Gate", 0) == 0) {
        gates.push_back(body);
        gateNodes.push_back(&node);
      }
    } else if (node.Get<CircleCollider2D>()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {at.x, at.y};
      def.allowSleep = false;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = node.Size().x / 2;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.friction = 0.02f;
      fixture.density = 1.0f / (3.14159265f * shape.m_radius * shape.m_radius);
      body->CreateFixture(&fixture);
    }
  });
  return gates;
}

// Rainbow Falls' world as its template makes it, all seven gates slid open at once: 294 drops falling at the same
// time, each colour filmed by its own camera. Measured from the moment the gates open, over the frames while every
// drop is still alive and falling (about a second); "frame" is the whole update with the draw lists, "physics" the
// 2-D system's fixed step, and "box2d" Box2D's own step for the same circles and walls.
void BM_RainbowFallsPouring(benchmark::State& state) {
  constexpr int kFrames = 60;
  TemplateLibrary library(PackagedContentFolder());
  TemplateLibrary::SetInstance(&library);
  double frameSum = 0, frameMax = 0, physicsSum = 0, box2dSum = 0;
  int stepsSum = 0, box2dSteps = 0, drops = 0, alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Clock().Reset();
    {
      Scene scene;
      scene.System<ui::RenderSystem>();
      scene.System<BeforePhysics>();
      scene.System<AfterPhysics>();
      Node& world = scene.CreateRoot("Root").Adopt(library.Instantiate(scene, "levels/505/world"));
      // Let the pools fill and settle.
      for (int i = 0; i < 90; ++i) {
        scene.Update(1.0 / 60);
        scene.EndFrame();
      }
      Node& board = *world.Find("Board");
      drops = 0;
      EachBelow(board, [&](const Node& node) { drops += node.Get<CircleCollider2D>() ? 1 : 0; });

      b2World alone({0.0f, -14.0f});
      std::vector<const Node*> gateNodes;
      std::vector<b2Body*> gates = Mirror(alone, board, gateNodes);
      // Open every gate in both worlds.
      for (std::size_t i = 0; i < gates.size(); ++i) {
        Node& gate = const_cast<Node&>(*gateNodes[i]);
        gate.SetLocalPosition(gate.localPosition() + glm::vec3(1.3f, 0, 0));
        gates[i]->SetTransform(gates[i]->GetPosition() + b2Vec2(1.3f, 0), 0);
      }
      state.ResumeTiming();
      physicsSeconds = 0;
      physicsSteps = 0;
      for (int i = 0; i < kFrames; ++i) {
        const auto start = Stopwatch::now();
        scene.Update(1.0 / 60);
        scene.EndFrame();
        const double took = Seconds(Stopwatch::now() - start).count();
        frameSum += took;
        frameMax = std::max(frameMax, took);
      }
      alive = 0;
      EachBelow(board,
                [&](const Node& node) { alive += node.Get<CircleCollider2D>() && !node.IsDestroying() ? 1 : 0; });
      const int steps = physicsSteps;
      physicsSum += physicsSeconds;
      stepsSum += steps;
      state.PauseTiming();
      const auto start = Stopwatch::now();
      for (int i = 0; i < steps; ++i) alone.Step(Clock().fixedDeltaTime, 8, 3);
      box2dSum += Seconds(Stopwatch::now() - start).count();
      box2dSteps += steps;
    }
    state.ResumeTiming();
  }
  TemplateLibrary::SetInstance(nullptr);
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["drops"] = drops;
  state.counters["drops_at_end"] = alive;
  state.counters["frame_ms"] = 1000 * frameSum / frames;
  state.counters["frame_max_ms"] = 1000 * frameMax;
  state.counters["physics_step_ms"] = stepsSum ? 1000 * physicsSum / stepsSum : 0;
  state.counters["box2d_step_ms"] = box2dSteps ? 1000 * box2dSum / box2dSteps : 0;
  state.counters["physics_vs_box2d"] =
      stepsSum && box2dSteps && box2dSum > 0 ? (physicsSum / stepsSum) / (box2dSum / box2dSteps) : 0;
}
BENCHMARK(BM_RainbowFallsPouring)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
