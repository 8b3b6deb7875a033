// Drawing the merged surface of a heap of drops: the rainbow level's 294 drops over a square world picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/metaballs.h"

namespace tessarel {
namespace {

// Argument: picture units per pixel over a 900 x 900 area.
void BM_MetaballSurface(benchmark::State& state) {
  const float cell = static_cast<float>(state.range(0));
  std::vector<glm::vec2> drops;
  for (int i = 0; i < 294; ++i) drops.emplace_back(60 + 22.0f * (i % 36), 60 + 21.0f * (i / 36) + 3.0f * (i % 5));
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

}  // namespace
}  // namespace tessarel
