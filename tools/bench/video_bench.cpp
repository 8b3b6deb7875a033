// Decoding a clip's frames into pictures: what a playing video costs each frame it moves on.
#include <benchmark/benchmark.h>

#include "engine/storage/data_folder.h"
#include "engine/video/video_decoder.h"

namespace tessarel {
namespace {

void BM_VideoFrameDecode(benchmark::State& state) {
  VideoDecoder decoder;
  if (!decoder.Open(PackagedContentFolder() / "videos" / "speaking-face.ogv")) {
    state.SkipWithError(decoder.error().c_str());
    return;
  }
  for (auto _ : state) {
    auto picture = decoder.Next();
    if (!picture) {
      state.PauseTiming();
      decoder.Rewind();
      state.ResumeTiming();
      picture = decoder.Next();
    }
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_VideoFrameDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarel
