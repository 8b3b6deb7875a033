#include "engine/platform/host.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/scene/audio_system.h"
#include "engine/input/desktop_touch.h"
#include "engine/input/device_motion.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition_sounds.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/phone_strip.h"
#include "engine/platform/random.h"
#include "engine/platform/window.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "engine/ui/render_system.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

struct Host::State {
  HostOptions options;
  DataFolder folder;
  AppInfo app;
  Lifecycle lifecycle;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<TemplateLibrary> templates;
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenContext> offscreen;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> pictureSurface;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Scene> strip;
  bool pressedOnStrip = false;
  Ref<Node> shown;  // the canvas ShowTemplate made  // a press that began on the strip stays with it until it lifts
  DrawHook draw;
  EventHook events;
  std::shared_ptr<int> life = std::make_shared<int>(0);

  explicit State(DataFolder f) : folder(std::move(f)) {}
};

Host::Host(std::unique_ptr<State> state) : state_(std::move(state)) {}

namespace {

/// The desktop's window stands still while the phone it plays turns: held upside down, the phone's picture is shown
/// turned over, as its player would see it.
bool ShownUpsideDown(InputSystem& input) {
  return OrientationFromAcceleration(input.motion().liveAcceleration()) == DeviceOrientation::PortraitUpsideDown;
}

/// The strip is always the packaged one, whatever content the game runs on.
void OpenStripScene(Scene& strip, Scene& game) {
  TemplateLibrary packaged(PackagedContentFolder());
  auto built = packaged.Instantiate(strip, "screens/phone-strip");
  built->SetAnchoredPosition({kStripWidth / 2, kScreenHeight / 2});
  if (auto* phone = built->Get<PhoneStrip>()) phone->SetDevice(&game.System<InputSystem>().motion());
  strip.CreateRoot("Strip").Adopt(std::move(built));
}

}  // namespace

void Host::OpenStrip(State& state) {
  state.strip = std::make_unique<Scene>();
  state.strip->SetDrivesClock(false);
  try {
    OpenStripScene(*state.strip, *state.scene);
  } catch (const std::exception& e) {
    // The game goes on without the strip; the keys still move the phone.
    Log(LogSeverity::Error, std::string("the phone strip could not be built: ") + e.what());
    state.strip.reset();
  }
}

Host::~Host() {
  // The scene's components may still hold sounds and textures: it goes first, then what it used. Textures must go
  // while their GL context is still current.
  for (auto* scene : {state_->strip.get(), state_->scene.get()}) {
    if (!scene) continue;
    if (auto* render = scene->FindSystem<ui::RenderSystem>()) render->ReleaseTextures();
    scene->Clear();
  }
  state_->strip.reset();
  state_->scene.reset();
  state_->renderer.reset();
  state_->pictureSurface.reset();
  TemplateLibrary::SetInstance(nullptr);
  // The device goes with the host; sounds played after it (another host's start, a test) must not reach it.
  AudioSystem::ReleaseDevice(*state_->audio);
}

namespace {

/// Pictures and texts are rasterised into buffers of hundreds of kilobytes to several megabytes that come and go with
/// every screen and level. By default the allocator takes such a buffer from its heap once a larger one has been
/// freed, and what the heap frees between live blocks it keeps, so a long play's resident memory grew by the freed
/// pixels of every level. Mapped one by one, every buffer this large goes back to the system when it is freed.
constexpr int kMappedBufferBytes = 128 * 1024;

}  // namespace

std::unique_ptr<Host> Host::Create(const HostOptions& options, std::string& error) {
  mallopt(M_MMAP_THRESHOLD, kMappedBufferBytes);
  auto folder = DataFolder::Open(options.dataFolder, &error);
  if (!folder) return nullptr;
  auto state = std::make_unique<State>(std::move(*folder));
  state->options = options;
  state->app = AppInfo::Load(state->folder.path());
  state->preferences = std::make_unique<Preferences>(state->folder.path());
  if (options.windowed) {
    WindowOptions windowOptions;
    windowOptions.strip = options.strip;
    windowOptions.size = {options.windowWidth, options.windowHeight};
    windowOptions.vsync = options.vsync;
    state->window = Window::Open(windowOptions, error);
    if (!state->window) return nullptr;
    state->renderer = Renderer::Create(error);
    if (!state->renderer) return nullptr;
  }
  AudioDevice::Options audio;
  audio.mode = options.windowed && !options.virtualAudio ? AudioMode::Auto : AudioMode::Virtual;
  if (!options.contentFolder.empty()) audio.soundFolder = options.contentFolder / "sounds";
  state->audio = std::make_unique<AudioDevice>(audio);
  AudioSystem::SetDevice(state->audio.get());
  // Transitions play their sound steps through the same device, and templates name only sounds that exist.
  TransitionSounds::SetPlayer([](std::string_view name, float volume) { PlaySound(name, volume); });
  TransitionSounds::SetNameList([] { return AudioSystem::Sounds().Names(); });
  // A button's click sound is an effect like any other.
  ui::Button::ClickSounds().Add(std::weak_ptr<const void>(state->life),
                                [](const std::string& sound) { PlaySound(sound); });
  const auto content = options.contentFolder.empty() ? PackagedContentFolder() : options.contentFolder;
  state->templates = std::make_unique<TemplateLibrary>(content);
  TemplateLibrary::SetInstance(state->templates.get());

  Clock().Reset();
  GlobalRandom().Seed(options.seed);
  state->scene = std::make_unique<Scene>();
  if (state->window && state->window->HasStrip()) OpenStrip(*state);
  // Whatever the game stored reaches the disk when it pauses and when it quits.
  Preferences* preferences = state->preferences.get();
  state->lifecycle.OnSave().Add(std::weak_ptr<const void>(state->life), [preferences] { preferences->Flush(); });
  return std::unique_ptr<Host>(new Host(std::move(state)));
}

Scene& Host::scene() { return *state_->scene; }
TemplateLibrary& Host::templates() { return *state_->templates; }
Preferences& Host::preferences() { return *state_->preferences; }
AudioDevice& Host::audio() { return *state_->audio; }
Lifecycle& Host::lifecycle() { return state_->lifecycle; }
const AppInfo& Host::app() const { return state_->app; }
const std::filesystem::path& Host::dataFolder() const { return state_->folder.path(); }
bool Host::windowed() const { return state_->window != nullptr; }
const HostOptions& Host::options() const { return state_->options; }
void Host::SetDrawHook(DrawHook hook) { state_->draw = std::move(hook); }
void Host::SetEventHook(EventHook hook) { state_->events = std::move(hook); }

void Host::ShowTemplate(const std::string& nameOrPath) {
  Scene& scene = *state_->scene;
  // Only what the host showed before goes: single instances kept across scenes stay.
  if (Node* previous = state_->shown.Get()) previous->Destroy();
  std::unique_ptr<Node> built;
  const std::filesystem::path path(nameOrPath);
  if (path.extension() == ".yaml") {
    const Data body = LoadYamlFile(path.string(), path.filename().string());
    built = state_->templates->Instantiate(scene, body, std::filesystem::absolute(path).parent_path().string());
  } else {
    built = state_->templates->Instantiate(scene, nameOrPath);
  }
  // The canvas is the logical screen: world units are its points, origin at the bottom left.
  Node& canvas = scene.CreateRoot("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({kScreenWidth, kScreenHeight});
  canvas.SetLocalPosition({kScreenWidth / 2, kScreenHeight / 2, 0});
  canvas.Adopt(std::move(built));
  state_->shown = &canvas;
}

void Host::Frame(double realDelta) {
  if (state_->window) PumpEvents();
  state_->lifecycle.Poll();
  state_->scene->Update(realDelta);
  if (state_->strip) state_->strip->Update(realDelta);
  state_->audio->Update(Clock().unscaledDeltaTime);
  if (state_->window && !state_->window->IsHidden()) Draw();
  state_->scene->EndFrame();
  if (state_->strip) state_->strip->EndFrame();
}

void Host::Draw() {
  auto& renderer = *state_->renderer;
  const ScreenLayout layout = state_->window->Layout();
  renderer.BeginFrame(layout, nullptr, {0.176f, 0.165f, 0.29f, 1.0f});
  DrawScreen(renderer, layout.pixelsPerPoint, ShownUpsideDown(state_->scene->System<InputSystem>()));
  if (state_->strip && !layout.strip.Empty()) {
    auto& render = state_->strip->System<ui::RenderSystem>();
    render.SetPixelsPerPoint(layout.pixelsPerPoint);
    Camera camera = Camera::Screen();
    camera.halfWidth = kStripWidth / 2;
    camera.LookFrom({kStripWidth / 2, kScreenHeight / 2, 0.0f}, glm::quat(1, 0, 0, 0));
    camera.viewport = layout.strip;
    render.Draw(renderer, camera);
  }
  state_->window->Present();
}

namespace {

/// Window points to the scene's logical points: origin at the screen's bottom left, y up. On a phone held upside
/// down the picture is seen turned over, and so are the places a finger touches.
glm::vec2 ToScene(const ScreenLayout& layout, int x, int y, bool upsideDown) {
  const glm::vec2 logical = layout.WindowToLogical({float(x), float(y)});
  return (upsideDown ? -logical : logical) + glm::vec2(kScreenWidth / 2, kScreenHeight / 2);
}

Modifiers ModifiersNow() {
  const SDL_Keymod mods = SDL_GetModState();
  return Modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0};
}

/// The mouse is a finger, keys are the phone's buttons and moves, typed text is typed text.
void FeedInput(const SDL_Event& event, const ScreenLayout& layout, InputSystem& input) {
  auto& desktop = input.desktop();
  const bool upsideDown = ShownUpsideDown(input);
  auto toScene = [&](int x, int y) { return ToScene(layout, x, y, upsideDown); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;  // real touches come as finger events
      const auto button = event.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Left;
      const glm::vec2 at = toScene(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (!layout.OnScreen({float(event.button.x), float(event.button.y)})) return;
        desktop.ButtonDown(button, at, ModifiersNow());
      } else {
        desktop.ButtonUp(button, at);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) desktop.Move(toScene(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      desktop.Wheel(float(event.wheel.y), toScene(x, y), ModifiersNow());
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      const glm::vec2 window{event.tfinger.x * float(layout.windowSize.x),
                             event.tfinger.y * float(layout.windowSize.y)};
      const glm::vec2 at = toScene(int(window.x), int(window.y));
      const auto phase = event.type == SDL_FINGERDOWN ? FingerPhase::Down
                         : event.type == SDL_FINGERUP ? FingerPhase::Up
                                                      : FingerPhase::Move;
      input.Feed(FingerEvent{phase, 100 + int(event.tfinger.fingerId % 1000), at});
      return;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat) return;
      if (const auto key = DesktopKeyNamed(SDL_GetKeyName(event.key.keysym.sym))) input.Feed(KeyEvent{*key});
      return;
    case SDL_TEXTINPUT:
      input.Feed(TextEvent{event.text.text});
      return;
    default:
      return;
  }
}

/// Presses on the strip go to the strip; once pressed there, the finger stays with it until it lifts.
bool IsStripEvent(const SDL_Event& event, const ScreenLayout& layout, bool& pressedOnStrip) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      pressedOnStrip = layout.OnStrip({float(event.button.x), float(event.button.y)});
      return pressedOnStrip;
    case SDL_MOUSEBUTTONUP: {
      const bool was = pressedOnStrip;
      pressedOnStrip = false;
      return was;
    }
    case SDL_MOUSEMOTION:
      return pressedOnStrip;
    default:
      return false;
  }
}

void FeedStrip(const SDL_Event& event, const ScreenLayout& layout, InputSystem& input) {
  auto at = [&](int x, int y) {
    return layout.WindowToStrip({float(x), float(y)}) + glm::vec2(kStripWidth / 2, kScreenHeight / 2);
  };
  if (event.type == SDL_MOUSEBUTTONDOWN)
    input.Feed(FingerEvent{FingerPhase::Down, 0, at(event.button.x, event.button.y)});
  if (event.type == SDL_MOUSEBUTTONUP) input.Feed(FingerEvent{FingerPhase::Up, 0, at(event.button.x, event.button.y)});
  if (event.type == SDL_MOUSEMOTION) input.Feed(FingerEvent{FingerPhase::Move, 0, at(event.motion.x, event.motion.y)});
}

}  // namespace

void Host::DrawScreen(Renderer& renderer, float pixelsPerPoint, bool upsideDown) {
  auto& render = state_->scene->System<ui::RenderSystem>();
  // Pictures and text are rasterised for the pixels they cover on this display.
  render.SetPixelsPerPoint(pixelsPerPoint);
  Camera camera = ui::RenderSystem::ScreenCamera();
  if (upsideDown) {
    camera.LookFrom({kScreenWidth / 2, kScreenHeight / 2, 0.0f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
  }
  render.Draw(renderer, camera);
  if (state_->draw) state_->draw(renderer);
}

void Host::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      state_->lifecycle.RequestQuit("window closed");
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          state_->lifecycle.RequestQuit("window closed");
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          state_->lifecycle.ReportFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          state_->lifecycle.ReportFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          state_->lifecycle.ReportPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          state_->lifecycle.ReportPause(false);
          break;
        default:
          break;
      }
    }
    const ScreenLayout layout = state_->window->Layout();
    if (state_->strip && IsStripEvent(event, layout, state_->pressedOnStrip)) {
      FeedStrip(event, layout, state_->strip->System<InputSystem>());
    } else {
      FeedInput(event, layout, state_->scene->System<InputSystem>());
    }
    if (state_->events) state_->events(&event);
  }
}

int Host::Run() {
  if (!state_->window) return 1;
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  while (!state_->lifecycle.IsQuitting()) {
    if (state_->window->IsHidden()) {
      // Nothing would be seen: rest until the window comes back or something happens.
      state_->window->WaitWhileHidden(100);
    }
    const auto now = SteadyClock::now();
    const double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    Frame(delta);
    if (!state_->window->VsyncOn()) {
      // Without the display's refresh to wait on, keep to 60 frames a second rather than spin.
      const auto next = now + std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  state_->preferences->Flush();
  return 0;
}

Image Host::Picture(std::string& error) {
  if (state_->window) {
    Draw();
    return state_->renderer->ReadScreen();
  }
  if (!state_->offscreen) {
    state_->offscreen = OffscreenContext::Create(error);
    if (!state_->offscreen) return {};
    state_->renderer = Renderer::Create(error);
    if (!state_->renderer) return {};
    state_->pictureSurface = std::make_unique<RenderTarget>(int(kScreenWidth), int(kScreenHeight), true);
  }
  auto& renderer = *state_->renderer;
  // The picture shows the scene as it is now, even between frames.
  state_->scene->System<ui::RenderSystem>().Build();
  renderer.BeginFrame(ScreenLayout::Exact(), state_->pictureSurface.get(), {0, 0, 0, 1});
  DrawScreen(renderer, 1.0f);
  return renderer.ReadScreen();
}

}  // namespace tessarel
