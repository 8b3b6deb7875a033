// Frame cost of a screenful of UI: updating a 500-node scene and building its draw list, with no GL at all.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/platform/clock.h"
#include "engine/render/pictures.h"
#include "engine/scene/scene.h"
#include "engine/text/text_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/render_system.h"

namespace tessarel {
namespace {

const char* const kPictures[] = {"emoji:carrot", "emoji:snowman", "emoji:rocket", "emoji:sun", "emoji:house"};

// 500 nodes under a screen canvas: 25 rows of panels, each with pictures and labels, in a tree four deep.
void BuildScreen(Scene& scene) {
  Node& canvas = scene.CreateRoot("Canvas");
  canvas.MakeRect();
  canvas.SetSize({kScreenWidth, kScreenHeight});
  canvas.SetLocalPosition({kScreenWidth / 2, kScreenHeight / 2, 0});
  int made = 1;
  for (int row = 0; made < 500; ++row) {
    Node& panel = canvas.AddChild("Row" + std::to_string(row));
    panel.MakeRect();
    panel.SetAnchors({0, 1}, {1, 1});
    panel.SetSizeDelta({-40, 70});
    panel.SetAnchoredPosition({0, -40.0f - static_cast<float>(row) * 76.0f});
    panel.Add<ui::Image>().SetColor(Color{1.0f, 0.97f, 0.92f, 1});
    ++made;
    for (int cell = 0; cell < 9 && made < 500; ++cell, made += 2) {
      Node& icon = panel.AddChild("Icon");
      icon.MakeRect();
      icon.SetAnchors({0, 0.5f}, {0, 0.5f});
      icon.SetSize({56, 56});
      icon.SetAnchoredPosition({40.0f + static_cast<float>(cell) * 112.0f, 0});
      icon.Add<ui::Image>().SetPicture(ui::PictureSource{kPictures[(row + cell) % 5], {}});
      Node& caption = icon.AddChild("Caption");
      caption.MakeRect();
      caption.SetSize({52, 40});
      caption.SetAnchoredPosition({50, 0});
      caption.Add<ui::Label>().SetText(std::to_string(row * 9 + cell));
      caption.Get<ui::Label>()->SetSize(28);
    }
  }
}

void BM_UpdateAndBuildFiveHundredNodeScene(benchmark::State& state) {
  Clock().Reset();
  Scene scene;
  auto& render = scene.System<ui::RenderSystem>();
  BuildScreen(scene);
  // The first frames rasterise every picture and text; what is measured is the steady frame after them.
  for (int i = 0; i < 3; ++i) {
    scene.Update(1.0 / 60);
    scene.EndFrame();
  }
  const std::size_t rasterised = render.pictures().Count() + render.texts().Count();
  std::size_t allocated = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocationCount();
    scene.Update(1.0 / 60);
    scene.EndFrame();
    allocated += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["items"] = double(render.drawList().items.size());
  state.counters["allocs/frame"] = frames ? double(allocated) / double(frames) : 0.0;
  state.counters["rasterised"] = double(render.pictures().Count() + render.texts().Count() - rasterised);
}

BENCHMARK(BM_UpdateAndBuildFiveHundredNodeScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
