// Text and picture rasterisation: the first draw of a label or picture, and the cached lookups every frame makes.
#include <benchmark/benchmark.h>

#include <string>

#include <malloc.h>

#include "engine/render/pictures.h"
#include "engine/text/text_cache.h"
#include "engine/text/text_layout.h"
#include "engine/ui/shape_pictures.h"

namespace tessarel {
namespace {

constexpr const char* kQuestion = "Drag the <color=#F2545B>carrot</color> to the snowman's face before it melts";

TextStyle QuestionStyle() {
  TextStyle style;
  style.size = 64.0f;
  style.minSize = 40.0f;
  style.align = TextAlign::Centre;
  style.verticalAlign = TextVerticalAlign::Middle;
  return style;
}

void BM_RasteriseLabel(benchmark::State& state) {
  const TextStyle style = QuestionStyle();
  for (auto _ : state) {
    const Image image = TextLayout(kQuestion, style, TextBox{1000, 220}).Rasterise();
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_RasteriseLabel)->Unit(benchmark::kMillisecond);

void BM_CachedLabel(benchmark::State& state) {
  TextCache cache;
  const TextStyle style = QuestionStyle();
  cache.Get(kQuestion, style, TextBox{1000, 220});
  for (auto _ : state) benchmark::DoNotOptimize(cache.Get(kQuestion, style, TextBox{1000, 220}));
}
BENCHMARK(BM_CachedLabel)->Unit(benchmark::kMicrosecond);

// A shrinking label on a screen that grows as it opens is laid out at a new scale every frame, each scale a size of
// its own, which Pango loads as a new font. Wrapped (1) to its box, or one line (0).
void BM_ShrinkingLabelAtNewScales(benchmark::State& state) {
  TextStyle base = QuestionStyle();
  base.wrap = state.range(0) != 0;
  const TextBox box = base.wrap ? TextBox{600, 220} : TextBox{1200, 0};
  float scale = 0.5f;
  for (auto _ : state) {
    TextStyle style = base;
    style.size *= scale;
    style.minSize *= scale;
    const TextLayout layout(kQuestion, style, TextBox{box.width * scale, box.height * scale});
    benchmark::DoNotOptimize(layout.SizeUsed());
    scale += 0.0037f;
    if (scale > 1.5f) scale -= 1.0f;
  }
}
BENCHMARK(BM_ShrinkingLabelAtNewScales)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SvgAt256(benchmark::State& state) {
  const auto file = Pictures::StockFolder() / "carrot.svg";
  std::string error;
  for (auto _ : state) {
    const Image image = RasteriseSvg(file, 256, 256, error);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SvgAt256)->Unit(benchmark::kMillisecond);

// A large picture (a backdrop, a level's print) in a fresh block as the game has them, mapped one by one
// (engine/platform/host.cpp): the faulting in of its pages weighs as much as its drawing.
void BM_LargeSvg(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const auto file = Pictures::StockFolder() / "carrot.svg";
  const int side = int(state.range(0));
  std::string error;
  for (auto _ : state) {
    const Image image = RasteriseSvg(file, side, side, error);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_LargeSvg)->Arg(800)->Arg(1400)->Unit(benchmark::kMillisecond);

void BM_CachedPicture(benchmark::State& state) {
  Pictures pictures;
  const PictureResult first = pictures.Get("emoji:carrot", {}, 256, 256);
  if (!first) state.SkipWithError(first.error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(pictures.Get("emoji:carrot", {}, 256, 256));
}
BENCHMARK(BM_CachedPicture)->Unit(benchmark::kMicrosecond);

// A dialog's rounded box, drawn the first time it is shown (its stretches cut out): 1000 x 1110 pixels without a lip
// (0), 900 x 1100 with one (1), and a wide panel's 960 x 500 (2).
void BM_RoundedBoxOfADialog(benchmark::State& state) {
  const glm::ivec2 sizes[] = {{1000, 1110}, {900, 1100}, {960, 500}};
  const int radii[] = {48, 64, 48};
  const int lips[] = {0, 18, 14};
  const auto kind = std::size_t(state.range(0));
  for (auto _ : state) {
    ui::ShapePictures shapes;
    benchmark::DoNotOptimize(shapes.RoundedBox(sizes[kind], radii[kind], lips[kind], false).pixels);
  }
}
BENCHMARK(BM_RoundedBoxOfADialog)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
