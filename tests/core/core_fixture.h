// A running game in miniature for the core tests: a scene and a life cycle attached for the single instances, a
// virtual clock, configuration assets written by the test, and the log lines of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config_assets.h"
#include "core/log_capture.h"
#include "core/runtime/game_runtime.h"
#include "engine/platform/clock.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace tessarel::testing {

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    Clock().Reset();
    configFolder_ = std::filesystem::path(::testing::TempDir()) /
                    ("core-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(configFolder_);
    std::filesystem::create_directories(configFolder_);
    ConfigAssets::SetFolder(configFolder_);
    GameRuntime::Attach(scene, lifecycle);
  }
  ~CoreTest() override { GameRuntime::Detach(); }

  void WriteConfig(const std::string& typeName, const std::string& yaml) {
    std::ofstream(configFolder_ / (typeName + ".yaml")) << yaml;
  }

  /// Runs frames of `dt` seconds of real time each.
  void Frames(int count, double dt = 0.1) {
    for (int i = 0; i < count; ++i) {
      scene.Update(dt);
      scene.EndFrame();
    }
  }

  /// The log texts that contain `part`, in order.
  std::vector<std::string> LinesWith(std::string_view part) const {
    std::vector<std::string> found;
    for (const auto& [severity, text] : lines)
      if (text.find(part) != std::string::npos) found.push_back(text);
    return found;
  }
  /// The first line of each log text (without the application id line) that starts with `prefix`, in order.
  std::vector<std::string> Messages(std::string_view prefix = {}) const {
    std::vector<std::string> found;
    for (const auto& [severity, text] : lines)
      if (text.starts_with(prefix)) found.push_back(text.substr(0, text.find('\n')));
    return found;
  }
  int Count(LogSeverity severity) const {
    int n = 0;
    for (const auto& line : lines) n += line.first == severity;
    return n;
  }

  LogCapture log;
  std::vector<std::pair<LogSeverity, std::string>>& lines = log.entries;
  Scene scene;
  Lifecycle lifecycle;

 private:
  std::filesystem::path configFolder_;
};

}  // namespace tessarel::testing
