// Building screens and levels from their templates, as a screen or a level's start panel opens: the nodes and
// components only, the files already parsed and nothing drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "packaged_game.h"

namespace tessarel {
namespace {

const char* const kTemplates[] = {"screens/LuckyWheelController",
                                  "screens/BonusMainController",
                                  "screens/WinPanelController",
                                  "screens/LevelStartPanelController",
                                  "screens/SuccessFailController",
                                  "levels/182/level",
                                  "levels/9/level"};

void BM_BuildTemplate(benchmark::State& state) {
  const std::string name = kTemplates[state.range(0)];
  state.SetLabel(name);
  bench::PackagedGame game("tessarel-template-bench");
  Scene& scene = game.scene();
  TemplateLibrary& library = game.library();
  Node& canvas = game.canvas();
  // The first build parses the files it uses; what is measured is every build after it.
  canvas.Adopt(library.Instantiate(scene, name)).Destroy();
  scene.EndFrame();
  std::size_t allocated = 0;
  std::int64_t builds = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocationCount();
    auto built = library.Instantiate(scene, name);
    allocated += bench::AllocationCount() - before;
    ++builds;
    state.PauseTiming();
    canvas.Adopt(std::move(built)).Destroy();
    scene.EndFrame();
    state.ResumeTiming();
  }
  state.counters["allocs/build"] = builds ? double(allocated) / double(builds) : 0.0;
}

BENCHMARK(BM_BuildTemplate)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
