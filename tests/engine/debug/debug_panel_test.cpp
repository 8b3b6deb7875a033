/*
 * Feeds finger, text and key events to the debug panel and checks what its rows report and how it
 * looks when drawn. The rows are described anew in each frame, and edits and presses come back
 * through those same calls. The tests therefore run a frame first, find a row by its label, feed
 * events at that place, and run more frames before they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/debug/debug_panel.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/ui/render_system.h"

namespace tessarel::testing {
namespace {

class DebugPanelTest : public ::testing::Test {
 protected:
  /// One frame of the panel, its rows described by `rows` inside a window.
  void Frame(const std::function<void()>& rows) {
    panel.BeginFrame(1.0f / 60);
    // The rows are described only when BeginWindow returns true, but EndWindow is called in either
    // case.
    if (panel.BeginWindow("Tools")) rows();
    panel.EndWindow();
    panel.EndFrame();
  }
  // Needs an earlier frame that described the label, or there is no place to tap. The events take
  // effect in the frames run afterwards. A failed ASSERT_TRUE leaves this helper but not the test
  // that called it.
  void Tap(std::string_view label) {
    const auto at = panel.Find(label);
    ASSERT_TRUE(at) << label;
    panel.Feed(FingerEvent{FingerPhase::Down, 1, *at});
    panel.Feed(FingerEvent{FingerPhase::Up, 1, *at});
  }
  Image Picture() {
    std::string error;
    // The context and the renderer are made at the first picture, in this order, and kept for the
    // rest of the test. If either fails, the test is marked as failed and an empty image is
    // returned, so callers check the pixels before reading them.
    if (!context) context = OffscreenContext::Create(error);
    if (context && !renderer) renderer = Renderer::Create(error);
    if (!renderer) {
      ADD_FAILURE() << error;
      return {};
    }
    if (!surface) surface = std::make_unique<RenderTarget>(1080, 1920, true);
    renderer->BeginFrame(ScreenLayout::Exact(), surface.get());
    Camera camera = ui::RenderSystem::ScreenCamera();
    camera.background = {0, 0, 0, 1};
    // The empty list leaves just the black background, so what is not black in the picture comes
    // from the panel.
    renderer->Draw(DrawList{}, camera);
    panel.Draw(*renderer, camera);
    return renderer->ReadScreen();
  }
  void TearDown() override {
    if (renderer) panel.ReleaseGpu();
  }

  // Members are destroyed in reverse order, so the surface and the renderer go before the context
  // they were made in.
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> surface;
  DebugPanel panel;
};

TEST_F(DebugPanelTest, AWindowShowsItsRowsOverTheScreen) {
  for (int i = 0; i < 2; ++i) {
    Frame([&] {
      panel.Text("State", "Initialized");
      panel.Button("Initialize");
    });
  }
  const auto button = panel.Find("Initialize");
  ASSERT_TRUE(button);
  EXPECT_FALSE(panel.Find("Missing"));
  const Image screen = Picture();
  ASSERT_FALSE(screen.pixels.empty());
  // Find() counts from a corner of the 1080 by 1920 screen and At() from its centre, so half the
  // size is taken off.
  EXPECT_FALSE(Near(At(screen, *button - glm::vec2(540, 960)), {0, 0, 0, 255}, 10));
  EXPECT_TRUE(Near(At(screen, glm::vec2(540, 60) - glm::vec2(540, 960)), {0, 0, 0, 255}));  // below the window
}

TEST_F(DebugPanelTest, ATapPressesAButtonOnce) {
  int presses = 0;
  auto rows = [&] { presses += panel.Button("Go") ? 1 : 0; };
  Frame(rows);
  Tap("Go");
  // Several frames follow the one tap, which gives the press time to arrive and shows that it does
  // not repeat.
  for (int i = 0; i < 4; ++i) Frame(rows);
  EXPECT_EQ(presses, 1);
}

TEST_F(DebugPanelTest, TogglesAndTextFieldsTakeTheEdits) {
  bool sound = false;
  std::string name = "ab";
  auto rows = [&] {
    panel.Toggle("Sound", sound);
    panel.EditText("Name", name);
  };
  Frame(rows);
  Tap("Sound");
  for (int i = 0; i < 3; ++i) Frame(rows);
  EXPECT_TRUE(sound);

  Tap("Name");
  for (int i = 0; i < 3; ++i) Frame(rows);
  // "ab" becomes "abc", and two backspaces leave "a".
  panel.Feed(TextEvent{"c"});
  panel.Feed(KeyEvent{Key::Backspace});
  panel.Feed(KeyEvent{Key::Backspace});
  for (int i = 0; i < 5; ++i) Frame(rows);
  EXPECT_EQ(name, "a");
}

TEST_F(DebugPanelTest, ThePanelWantsThePointerOnlyOverAWindow) {
  auto rows = [&] { panel.Text("Level", "12"); };
  Frame(rows);
  panel.Feed(FingerEvent{FingerPhase::Down, 3, {540, 60}});
  Frame(rows);
  Frame(rows);
  EXPECT_FALSE(panel.WantsPointer());
  // The first finger is lifted before another goes down on the row, so the answer depends on the
  // new one alone.
  panel.Feed(FingerEvent{FingerPhase::Up, 3, {540, 60}});
  panel.Feed(FingerEvent{FingerPhase::Down, 4, *panel.Find("Level")});
  Frame(rows);
  Frame(rows);
  EXPECT_TRUE(panel.WantsPointer());
}

}  // namespace
}  // namespace tessarel::testing
