// A scene on the virtual clock, for tests of motions in the scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel::testing {

class SceneMotionTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override { Clock().Reset(); }

  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
  /// Runs frames until `seconds` of real time have passed.
  void Run(double seconds) {
    const double until = Clock().unscaledTime + seconds - kFrame / 2;
    while (Clock().unscaledTime < until) Frame();
  }

  Scene scene;
  Node& root = scene.CreateRoot("Root");
};

}  // namespace tessarel::testing
