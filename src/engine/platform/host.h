// The host: what runs the game, in a window or without one. It owns the scene, the data folder, the preferences, the
// sound device and the window, and drives the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/app_info.h"
#include "engine/platform/lifecycle.h"
#include "engine/render/image.h"

namespace tessarel {

class AudioDevice;
class Preferences;
class Renderer;
class Scene;
class TemplateLibrary;

struct HostOptions {
  /// Where progress and settings live; empty for the default under $XDG_DATA_HOME.
  std::filesystem::path dataFolder;
  /// Templates, texts and sounds; empty for the packaged content.
  std::filesystem::path contentFolder;
  /// With a window: the real game. Without: the driver and tests, on a clock the caller advances.
  bool windowed = true;
  bool strip = true;
  /// The window's size in points; zero picks one that fits the display.
  int windowWidth = 0;
  int windowHeight = 0;
  /// Wait for the display's refresh on each frame shown.
  bool vsync = true;
  /// Sounds on the clock the caller advances, never on a device, even with a window (the driver's timed frames).
  bool virtualAudio = false;
  std::uint64_t seed = 1;
  /// Start as if the network were down.
  bool offline = false;
  /// Offer the debug panel.
  bool debug = false;
};

class Host {
 public:
  /// Takes the data folder (refusing a second copy of the game on it), opens the preferences and the sound device, and
  /// the window when asked. Returns none with a one-line reason in `error`.
  static std::unique_ptr<Host> Create(const HostOptions& options, std::string& error);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Scene& scene();
  TemplateLibrary& templates();
  Preferences& preferences();
  AudioDevice& audio();
  Lifecycle& lifecycle();
  const AppInfo& app() const;
  const std::filesystem::path& dataFolder() const;
  bool windowed() const;
  const HostOptions& options() const;

  /// Shows a template full screen, in place of whatever was shown: a name in the content ("screens/splash") or the path
  /// of a YAML file anywhere (whose pictures are found beside it). Throws DataError when it cannot be built.
  void ShowTemplate(const std::string& nameOrPath);

  /// Runs one frame of `realDelta` seconds: events (in a window), update, drawing when something would be seen, and the
  /// end of the frame.
  void Frame(double realDelta);
  /// Runs frames in the window until the game quits; returns the process's exit code.
  int Run();
  /// The logical screen as it is now, drawn off screen when there is no window. Empty, with a reason, when no GL
  /// context can be had.
  Image Picture(std::string& error);

  /// Drawn after the scene, over the whole frame (the phone strip).
  using DrawHook = std::function<void(Renderer&)>;
  void SetDrawHook(DrawHook hook);
  /// Called with each window event the host does not handle itself (input), as an opaque SDL event pointer.
  using EventHook = std::function<void(const void* sdlEvent)>;
  void SetEventHook(EventHook hook);

 private:
  struct State;
  explicit Host(std::unique_ptr<State> state);
  static void OpenStrip(State& state);
  void PumpEvents();
  void Draw();
  void DrawScreen(Renderer& renderer, float pixelsPerPoint, bool upsideDown = false);
  std::unique_ptr<State> state_;
};

}  // namespace tessarel
