// Building screens and levels from their templates, as a screen or a level's start panel opens: the nodes and
// components only, the files already parsed and nothing drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "allocation_counter.h"
#include "core/config/config_assets.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "engine/platform/clock.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"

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
  Clock().Reset();
  const auto folder = std::filesystem::temp_directory_path() / "tessarel-template-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Preferences preferences(folder);
  AppStorage::Attach(preferences, folder, AppInfo{});
  TemplateLibrary library(PackagedContentFolder());
  TemplateLibrary::SetInstance(&library);
  ConfigAssets::SetFolder(PackagedContentFolder() / "config");
  {
    Scene scene;
    Lifecycle lifecycle;
    GameRuntime::Attach(scene, lifecycle);
    Node& canvas = Node::CreateRoot(scene, "Canvas");
    canvas.MakeRect();
    canvas.SetSize({1080, 1920});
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
    GameRuntime::Detach();
  }
  TemplateLibrary::SetInstance(nullptr);
  AppStorage::Detach();
}

BENCHMARK(BM_BuildTemplate)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
