// A scene with an input system, a full-screen canvas and helpers that touch the screen frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel {

class InputTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override { Clock().Reset(); }

  void Frame(double seconds = kFrame) {
    scene.Update(seconds);
    scene.EndFrame();
  }
  /// Frames of 1/60 s until `seconds` have passed.
  void Wait(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  void Down(int id, glm::vec2 at) { input.Feed(FingerEvent{FingerPhase::Down, id, at}); }
  void Move(int id, glm::vec2 at) { input.Feed(FingerEvent{FingerPhase::Move, id, at}); }
  void Up(int id, glm::vec2 at) { input.Feed(FingerEvent{FingerPhase::Up, id, at}); }
  void Tap(glm::vec2 at, int id = 0) {
    Down(id, at);
    Frame();
    Up(id, at);
    Frame();
  }

  /// A full-screen canvas centred on the logical screen, as the game's is.
  Node& Canvas() {
    Node& canvas = scene.CreateRoot("Canvas");
    canvas.MakeRect();
    canvas.SetSizeDelta(kLogicalScreenSize);
    canvas.SetLocalPosition({kLogicalScreenSize / 2.0f, 0});
    return canvas;
  }
  /// A rectangle under `parent`, centred at `center` in the parent's plane, that catches touches.
  Node& Box(Node& parent, std::string name, glm::vec2 center, glm::vec2 size) {
    Node& box = parent.AddChild(std::move(name));
    box.MakeRect();
    box.SetSizeDelta(size);
    box.SetAnchoredPosition(center);
    box.Add<RaycastTarget>();
    return box;
  }

  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
};

}  // namespace tessarel
