// The map while it scrolls end to end: update and draw-list time of a frame, with only the nearby pieces alive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "allocation_counter.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/render_system.h"
#include "engine/ui/widgets/scroll_list.h"
#include "meta/main_screen.h"
#include "packaged_game.h"

namespace tessarel {
namespace {

void BM_ScrollTheWholeMap(benchmark::State& state) {
  bench::PackagedGame game("tessarel-map-bench");
  Scene& scene = game.scene();
  auto& render = scene.System<ui::RenderSystem>();
  Node& canvas = game.canvas();
  Node& screen = canvas.Adopt(TemplateLibrary::Instance().Instantiate(scene, "screens/MainScreenController"));
  MapController& map = *screen.Get<MainScreenController>()->map;
  const float height = map.ScrollContentRect->sizeDelta().y;
  const auto frame = [&] {
    scene.Update(1.0 / 60);
    scene.EndFrame();
  };
  frame();
  // One pass first, so every piece has been built and every picture rasterised once.
  float y = 0;
  const auto step = [&] {
    y -= 90;
    if (y < 1760 - height) y = 0;
    map.scrollRect->SetContentPosition({0, y});
    frame();
  };
  // That pass also builds each piece as it first comes near: its slowest frame is reported beside the steady ones.
  double worstFirstPass = 0;
  double firstPassTotal = 0;
  int firstPassFrames = 0;
  for (float travelled = 0; travelled < height; travelled += 90) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstFirstPass = std::max(worstFirstPass, ms);
    firstPassTotal += ms;
    ++firstPassFrames;
  }
  std::size_t allocated = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocationCount();
    step();
    allocated += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["items"] = double(render.drawList().items.size());
  state.counters["pieces shown"] = double(map.MaxVisibleMapIndex() - map.MinVisibleMapIndex() + 1);
  state.counters["allocs/frame"] = frames ? double(allocated) / double(frames) : 0.0;
  state.counters["first pass worst ms"] = worstFirstPass;
  state.counters["first pass mean ms"] = firstPassFrames ? firstPassTotal / firstPassFrames : 0.0;
}

BENCHMARK(BM_ScrollTheWholeMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
