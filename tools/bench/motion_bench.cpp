// Tweens moved once a frame: a thousand at once, with no allocation once they run.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "allocation_counter.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween_runner.h"

namespace {

using namespace tessarel::motion;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;

// Plays `count` endless motions of the kinds the game runs most: moves, fades, and wobbling sequences.
void PlayMotions(TweenRunner& runner, std::vector<glm::vec3>& positions, std::vector<float>& alphas) {
  for (int i = 0; i < kTweens; ++i) {
    glm::vec3& position = positions[i];
    float& alpha = alphas[i];
    const auto get = [&position] { return position; };
    const auto set = [&position](const glm::vec3& p) { position = p; };
    switch (i % 4) {
      case 0:
        runner.Play(To(get, set, glm::vec3(300, 200, 0), 1.5f))->SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        runner
            .Play(To(Getter<float>([&alpha] { return alpha; }), Setter<float>([&alpha](const float& a) { alpha = a; }),
                     0.0f, 0.7f))
            ->SetLoops(-1, LoopType::Restart);
        break;
      case 2:
        runner.Play(Punch(get, set, glm::vec3(0, 40, 0), 1, 8, 1))->SetLoops(-1);
        break;
      default: {
        auto wobble = Sequence::Make();
        wobble->Append(To(get, set, glm::vec3(10, 0, 0), 0.4f)).AppendInterval(0.3f).AppendCallback([] {});
        wobble->SetLoops(-1);
        runner.Play(wobble);
      }
    }
  }
}

void BM_ThousandRunningTweens(benchmark::State& state) {
  std::vector<glm::vec3> positions(kTweens, glm::vec3(0));
  std::vector<float> alphas(kTweens, 1.0f);
  TweenRunner runner;
  runner.Reserve(kTweens);
  PlayMotions(runner, positions, alphas);
  // A few frames first: every tween begins and reads its start value, the one-time work of a new motion.
  for (int i = 0; i < 3; ++i) runner.Update(kFrame, kFrame);

  const std::size_t before = tessarel::bench::AllocationCount();
  std::size_t frames = 0;
  for (auto _ : state) {
    runner.Update(kFrame, kFrame);
    ++frames;
  }
  const std::size_t allocated = tessarel::bench::AllocationCount() - before;
  benchmark::DoNotOptimize(positions.data());
  state.counters["tweens"] = static_cast<double>(runner.Count());
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
  if (allocated != 0) state.SkipWithError("running tweens allocated memory in a steady frame");
  if (runner.Count() != kTweens) state.SkipWithError("an endless tween ended");
}
BENCHMARK(BM_ThousandRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
