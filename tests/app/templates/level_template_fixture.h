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
    Close();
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
    host->ShowTemplate(std::string(TESSAREL_TEST_FIXTURES) + "/level-templates/" + fixture + ".yaml");
    runner = std::make_unique<drive::Runner>(*host, printed);
    runner->Wait(0.05);
    auto* level = Node("").Get<T>();
    EXPECT_NE(level, nullptr) << fixture;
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
    tessarel::Node* found = host->scene().Find(path.empty() ? "Canvas/Level" : "Canvas/Level/" + path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  /// Plays the driver's `tap` and `wait` lines: a tap lands on the target's place on screen and goes through hit
  /// testing, as a finger's would. (The runner's own Play ends the game with its script, so it serves only once.)
  void Play(const std::string& script) {
    auto& input = host->scene().System<InputSystem>();
    for (const auto& command : drive::ParseScript(script, "test").commands) {
      if (command.kind == drive::Command::Kind::Wait) {
        Wait(command.numbers[0]);
        continue;
      }
      ASSERT_EQ(command.kind, drive::Command::Kind::Tap) << "line " << command.line;
      std::string why;
      const auto place = drive::Locate(host->scene(), command.targets.at(0), why);
      ASSERT_TRUE(place) << "line " << command.line << ": " << why;
      input.Feed(FingerEvent{FingerPhase::Down, 1, place->point});
      Wait(2 / drive::Runner::kFrameRate);
      input.Feed(FingerEvent{FingerPhase::Up, 1, place->point});
      Wait(2 / drive::Runner::kFrameRate);
    }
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
};

}  // namespace tessarel::testing
