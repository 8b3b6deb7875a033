// A level in miniature for the listener, widget and layout tests: a running game's scene with input and physics, a
// full-screen canvas, templates built from text, and a level that writes down what its pieces report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "core/core_fixture.h"
#include "engine/input/input_system.h"
#include "engine/templates/data.h"
#include "engine/templates/template_library.h"

namespace tessarel {

/// Writes down every step, pair of objects and set of values it is given: "step", "Piece+Goal", "values:3".
class RecordingLevel final : public BaseCellManager {
 public:
  static void Describe(Type<RecordingLevel>& type);

  std::vector<std::string> heard;

  void NextStep() override { heard.push_back("step"); }
  void NextStepWithInteraction(Nodes objects) override;
  void NextStepWithValues(Values values) override;
};

class LevelPieceTest : public testing::CoreTest {
 protected:
  static constexpr double kFrame = 0.02;  // one fixed step a frame

  LevelPieceTest();
  ~LevelPieceTest() override;

  /// Builds template text under the canvas.
  Node& Build(const std::string& yaml);
  /// The node at a path below the canvas.
  Node& At(std::string_view path);

  void Step(int frames = 1) { Frames(frames, kFrame); }
  void Touch(FingerPhase phase, glm::vec2 at, int id = 0);
  void Tap(glm::vec2 at);
  /// Presses at `from`, moves in `steps` frames to `to`, and lifts there.
  void DragAlong(glm::vec2 from, glm::vec2 to, int steps = 10, int id = 0);
  /// The screen point of a node's centre.
  glm::vec2 ScreenOf(std::string_view path);

  TemplateLibrary library{"."};
  InputSystem& input = scene.System<InputSystem>();
  Node* canvas = nullptr;
};

}  // namespace tessarel
