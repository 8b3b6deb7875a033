#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {

std::vector<int>* calls = nullptr;

template <int N>
struct Counted : SceneSystem {
  explicit Counted(Scene&) {}
  void EarlyUpdate() override { calls->push_back(N); }
  int Order() const override { return N; }
};

// Made on first use inside another system's step, as the tweens are by the first tap of a fresh scene.
struct Maker : SceneSystem {
  explicit Maker(Scene& scene) : scene(scene) {}
  void EarlyUpdate() override {
    calls->push_back(0);
    scene.System<Counted<1>>();
    scene.System<Counted<2>>();
    scene.System<Counted<3>>();
    scene.System<Counted<4>>();
  }
  Scene& scene;
};

TEST(SceneSystems, ASystemMadeDuringAPassJoinsFromTheNext) {
  std::vector<int> seen;
  calls = &seen;
  Clock().Reset();
  Scene scene;
  scene.System<Maker>();
  scene.Update(0.02);
  EXPECT_EQ(seen, std::vector<int>{0});
  seen.clear();
  scene.Update(0.02);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  calls = nullptr;
}

// Sets a hook on a system it makes in its constructor, and takes it off in its destructor, as the debug panel does on
// the input system.
struct Hooked : SceneSystem {
  explicit Hooked(Scene&) {}
  ~Hooked() override { calls->push_back(-1); }
  bool hooked = false;
};
struct Hooker : SceneSystem {
  explicit Hooker(Scene& scene) : scene(scene) { scene.System<Hooked>().hooked = true; }
  ~Hooker() override {
    Hooked* hooked = scene.FindSystem<Hooked>();
    calls->push_back(hooked && hooked->hooked ? 1 : 0);
    if (hooked) hooked->hooked = false;
    EXPECT_EQ(scene.FindSystem<Hooker>(), nullptr) << "a system being destroyed is no longer found";
  }
  Scene& scene;
};

TEST(SceneSystems, TheyGoInTheReverseOrderOfTheirMaking) {
  std::vector<int> seen;
  calls = &seen;
  {
    Scene scene;
    scene.System<Hooker>();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, -1})) << "the later system still reaches the earlier one it hooked";
  calls = nullptr;
}

}  // namespace
}  // namespace tessarel
