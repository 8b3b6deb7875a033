// One fixed step of a 2-D world holding a pile of 300 circles in a box.
#include <benchmark/benchmark.h>

#include "engine/physics/physics_world_2d.h"

namespace tessarel {
namespace {

// Arguments: whether bodies may sleep, and whether each circle carries a trigger child (as lava drops do).
void BM_Physics2DPiledCircles(benchmark::State& state) {
  const bool canSleep = state.range(0) != 0;
  const bool triggers = state.range(1) != 0;
  PhysicsWorld2D world;
  const BodyId2D box = world.CreateBody({});
  world.CreateShape(box, {.geometry = BoxGeometry2D{{0, -0.5f}, {9, 1}}});
  world.CreateShape(box, {.geometry = BoxGeometry2D{{-4.5f, 5}, {1, 10}}});
  world.CreateShape(box, {.geometry = BoxGeometry2D{{4.5f, 5}, {1, 10}}});
  for (int i = 0; i < 300; ++i) {
    BodyDef2D def;
    def.type = BodyType2D::Dynamic;
    const int column = i % 15;
    const int row = i / 15;
    const int stagger = row % 3;
    def.pose.position = {-3.5f + 0.5f * static_cast<float>(column) + 0.01f * static_cast<float>(stagger),
                         0.5f + 0.52f * static_cast<float>(row)};
    def.canSleep = canSleep;
    const BodyId2D body = world.CreateBody(def);
    world.CreateShape(body, {.geometry = CircleGeometry2D{{0, 0}, 0.24f}});
    if (triggers) world.CreateShape(body, {.geometry = CircleGeometry2D{{0, 0}, 0.3f}, .trigger = true, .layer = 1});
  }
  for (int i = 0; i < 200; ++i) world.Step();  // let the pile settle
  for (auto _ : state) world.Step();
  state.SetLabel(canSleep ? (triggers ? "sleeping, with triggers" : "sleeping")
                          : (triggers ? "awake, with triggers" : "awake"));
}
BENCHMARK(BM_Physics2DPiledCircles)->Args({1, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarel
