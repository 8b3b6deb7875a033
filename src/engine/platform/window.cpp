/*
 * Opens an SDL window with an OpenGL ES 3 context and answers questions about its size, visibility
 * and vsync. Open() checks for a display, starts SDL's video subsystem, sets the context
 * attributes, then creates the window and its context. Handles records each resource as it is
 * obtained, so an early return releases what exists so far. A Window is built only after these
 * steps succeed, which is why its methods use the handles without checking them.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace tessarel {
namespace {

constexpr glm::ivec2 kMinimumSize{240, 320};

// SDL falls back to a driver that shows nothing when there is no display; accept that only when asked for.
bool DisplayMissing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The driver may be one of several asked for: "x11,offscreen" contains "offscreen", so that
  // driver is accepted.
  return asked == nullptr || std::string_view(asked).find(driver) == std::string_view::npos;
}

// Portrait, as tall as most of the display allows, with the screen and strip's aspect.
glm::ivec2 DefaultSize(bool strip) {
  // These starting values stand in when SDL cannot give the display's bounds.
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float points_wide = kScreenWidth + (strip ? kStripWidth : 0.0f);
  const int height = std::max(kMinimumSize.y, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
  // With 1000 usable points of height and no strip, the height is 900 and the width 900 * 1080 /
  // 1920, rounded to 506.
  const int width = static_cast<int>(std::lround(static_cast<float>(height) * points_wide / kScreenHeight));
  return {std::min(width, std::max(usable.w, kMinimumSize.x)), height};
}

// Must run before the window is created, since SDL chooses its pixel format from these attributes.
// The reset drops values set earlier.
void RequestContext() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

// Owns the SDL window, its context and a hold on SDL's video subsystem, in that order of release.
struct Window::Handles {
  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  // Each handle is tested because Open() may stop at any step. The context goes before its window,
  // and both before the video subsystem.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool video = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool strip = true;
  bool vsync = false;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  auto handles = std::make_unique<Handles>();
  handles->strip = options.strip;
  // Asking SDL with no display at all only adds its own complaints to the one line the player should see.
  auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  };
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) {
    error = "No display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen).";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("No display to open the window on ({}).", SDL_GetError());
    return nullptr;
  }
  // Noted only after the start succeeded, so the destructor gives back only a hold that was taken.
  handles->video = true;
  if (DisplayMissing()) {
    error = "No display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen).";
    return nullptr;
  }
  RequestContext();
  // Both sides must be positive: 800 x 0 falls back to the default size as a whole.
  const glm::ivec2 size = options.size.x > 0 && options.size.y > 0 ? options.size : DefaultSize(options.strip);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  handles->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (handles->window == nullptr) {
    error = fmt::format("Cannot open the window: {}.", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(handles->window, kMinimumSize.x, kMinimumSize.y);
  handles->context = SDL_GL_CreateContext(handles->window);
  if (handles->context == nullptr) {
    error = fmt::format("No OpenGL ES 3 for the window: {}.", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(handles->window, handles->context);
  // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. Vsync is
  // recorded as on only when it was asked for and SDL accepted it.
  handles->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

Window::~Window() = default;

ScreenLayout Window::Layout() const {
  SDL_Window* window = handles_->window;
  glm::ivec2 points;
  glm::ivec2 pixels;
  // Points and pixels differ on a dense display, where 500 points may be 1000 pixels, so both are
  // measured.
  SDL_GetWindowSize(window, &points.x, &points.y);
  SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
  return ScreenLayout::Fit(points, pixels, handles_->strip);
}

void Window::Present() { SDL_GL_SwapWindow(handles_->window); }

bool Window::IsHidden() const {
  const Uint32 flags = SDL_GetWindowFlags(handles_->window);
  return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::WaitWhileHidden(int timeoutMs) const {
  // With a null event pointer SDL leaves the event in the queue for its reader. A negative timeout
  // becomes 0, so the wait stays bounded.
  if (IsHidden()) SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 0));
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(handles_->window); }

bool Window::VsyncOn() const { return handles_->vsync; }

bool Window::HasStrip() const { return handles_->strip; }

}  // namespace tessarel
