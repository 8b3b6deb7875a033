/*
 * Opens real SDL windows on the offscreen driver, draws and reads back one frame, and checks
 * hiding and the error for a missing display. Each test sets the environment it needs before
 * Window::Open, because changes to it outlast a test within the process.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace tessarel::testing {
namespace {

TEST(Window, OpensWithoutADisplayWhenAskedAndDrawsTheScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = Window::Open({.size = {360, 480}}, error);
  ASSERT_TRUE(window) << error;
  const ScreenLayout layout = window->Layout();
  EXPECT_EQ(layout.windowSize, glm::ivec2(360, 480));
  EXPECT_EQ(layout.screen, (PixelRect{0, 0, 270, 480}));
  EXPECT_EQ(layout.strip, (PixelRect{270, 0, 90, 480}));

  auto renderer = Renderer::Create(error);
  ASSERT_TRUE(renderer) << error;
  renderer->BeginFrame(layout);
  DrawList list;
  // The quad is 540 by 960 about the centre, so it ends at y 480 and the sample at y 800 sees only
  // the background.
  list.Add(Quad({0, 0}, {540, 960}, {0, 0, 1, 1}));
  renderer->Draw(list, Camera::Screen());
  const Image screen = renderer->ReadScreen();
  EXPECT_EQ(screen.width, 270);
  EXPECT_TRUE(Near(At(screen, {0, 0}), kBlue));
  EXPECT_TRUE(Near(At(screen, {0, 800}), {0, 0, 0, 255}));  // the window's framebuffer keeps no alpha
  window->Present();
  // The renderer is released while its window is still open.
  renderer.reset();
}

TEST(Window, SaysWhenItIsHidden) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = Window::Open({.size = {360, 480}}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->IsHidden());
  SDL_HideWindow(SDL_GetWindowFromID(window->Id()));
  EXPECT_TRUE(window->IsHidden());
  const Uint32 before = SDL_GetTicks();
  // Nothing shows the window during the wait, so the call has to come back by itself; the bound is
  // generous to allow for slow machines.
  window->WaitWhileHidden(30);
  EXPECT_LT(SDL_GetTicks() - before, 1000u);
  SDL_ShowWindow(SDL_GetWindowFromID(window->Id()));
  EXPECT_FALSE(window->IsHidden());
}

TEST(Window, WithNoDisplayFailsInOneLine) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::string error;
  auto window = Window::Open({}, error);
  EXPECT_FALSE(window);
  EXPECT_NE(error.find("No display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace tessarel::testing
