// A generic level template from tests/fixtures/level-templates, shown headless in the game's host and played through
// the driver's runner, with the results it reports recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/log_capture.h"
#include "core/runtime/game_runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/host.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "fixtures_folder.h"
#include "runner.h"
#include "script.h"
#include "targets.h"

namespace tessarel::testing {

/// What the contact listeners and answer widgets hand a level.
using Objects = std::vector<tessarel::Node*>;
using Texts = std::vector<std::string>;

class LevelTemplateTest : public ::testing::Test {
 protected:
  LevelTemplateTest() : results_([this](bool won) { reported.push_back(won ? "won" : "failed"); }) {}

  /// Shows the fixture and hands back its level component.
  template <class T = BaseCellManager>
  T& Open(const std::string& fixture) {
    return OpenFile<T>(tessarel::testing::FixturesFolder() + "/level-templates/" + fixture + ".yaml", "Level");
  }

  /// Shows a level template file whose root node has the name `root`.
  template <class T = BaseCellManager>
  T& OpenFile(const std::string& path, const std::string& root) {
    Close();
    root_ = "Canvas/" + root;
    HostOptions options;
    options.windowed = false;
    options.dataFolder = folder.path() / "data";
    std::string error;
    host = Host::Create(options, error);
    EXPECT_TRUE(host) << error;
    // The game's single instances (the game manager, the level manager) live in this host's scene.
    if (!GameRuntime::IsAttached()) {
      GameRuntime::Attach(host->scene(), host->lifecycle());
      attached_ = true;
    }
    host->ShowTemplate(path);
    runner = std::make_unique<drive::Runner>(*host, printed);
    runner->Wait(0.05);
    auto* level = Node("").Get<T>();
    EXPECT_NE(level, nullptr) << path;
    return *level;
  }

  ~LevelTemplateTest() override { Close(); }

  void Close() {
    if (std::exchange(attached_, false)) GameRuntime::Detach();
    runner.reset();
    host.reset();
  }

  /// A node of the level by its path below the level's root ("" is the root).
  tessarel::Node& Node(const std::string& path) {
    tessarel::Node* found = host->scene().Find(path.empty() ? root_ : root_ + "/" + path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  /// Plays the driver's `tap`, `drag` and `wait` lines: a touch lands on the target's place on screen and goes through
  /// hit testing, as a finger's would. (The runner's own Play ends the game with its script, so it serves only once.)
  void Play(const std::string& script) {
    auto& input = host->scene().System<InputSystem>();
    for (const auto& command : drive::ParseScript(script, "test").commands) {
      if (command.kind == drive::Command::Kind::Wait) {
        Wait(command.numbers[0]);
        continue;
      }
      ASSERT_TRUE(command.kind == drive::Command::Kind::Tap || command.kind == drive::Command::Kind::Drag)
          << "line " << command.line;
      std::vector<glm::vec2> points;
      for (const auto& target : command.targets) {
        std::string why;
        const auto place = drive::Locate(host->scene(), target, why);
        ASSERT_TRUE(place) << "line " << command.line << ": " << why;
        points.push_back(place->point);
      }
      input.Feed(FingerEvent{FingerPhase::Down, 1, points.front()});
      Wait(2 / drive::Runner::kFrameRate);
      for (std::size_t leg = 1; leg < points.size(); ++leg) {
        for (int step = 1; step <= 10; ++step) {
          const float along = static_cast<float>(step) / 10;
          input.Feed(FingerEvent{FingerPhase::Move, 1, points[leg - 1] + (points[leg] - points[leg - 1]) * along});
          Wait(1 / drive::Runner::kFrameRate);
        }
      }
      input.Feed(FingerEvent{FingerPhase::Up, 1, points.back()});
      Wait(2 / drive::Runner::kFrameRate);
    }
  }
  /// A one-finger swipe by `by` screen points from `from`, one frame per phase.
  void Swipe(glm::vec2 by, glm::vec2 from = {540, 960}) {
    auto& input = host->scene().System<InputSystem>();
    input.Feed(FingerEvent{FingerPhase::Down, 1, from});
    Wait(1 / drive::Runner::kFrameRate);
    input.Feed(FingerEvent{FingerPhase::Move, 1, from + by});
    Wait(1 / drive::Runner::kFrameRate);
    input.Feed(FingerEvent{FingerPhase::Up, 1, from + by});
    Wait(1 / drive::Runner::kFrameRate);
  }
  void Wait(double seconds) { runner->Wait(seconds); }

  std::vector<std::string> reported;
  LogCapture log;
  TempFolder folder;
  std::unique_ptr<Host> host;
  std::unique_ptr<drive::Runner> runner;
  std::ostringstream printed;

 private:
  ScopedLevelResults results_;
  bool attached_ = false;
  std::string root_ = "Canvas/Level";
};

}  // namespace tessarel::testing
