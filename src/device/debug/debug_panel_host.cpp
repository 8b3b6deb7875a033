/*
 * Shows the testers' panel over the game and withholds from the game the touches that belong to
 * it. LateUpdate settles once a frame whether the panel is shown and describes its windows, and
 * the draw hook then paints them over the screen. Intercept and Draw both rely on that stored
 * answer, so input and picture agree until the next LateUpdate.
 */
#include "device/debug/debug_panel_host.h"

#include "app/startup/game_initialize_manager.h"
#include "core/modules/debug_page_view.h"
#include "core/runtime/launch.h"
#include "core/runtime/load_hooks.h"
#include "device/debug/debug_options.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/render_system.h"

namespace tessarel {

DebugPanelSystem::DebugPanelSystem(Scene& scene) : scene_(scene) {
  scene_.System<InputSystem>().intercept = [this](const InputEvent& event) { return Intercept(event); };
}

DebugPanelSystem::~DebugPanelSystem() {
  // The hook captured this object, so it has to be cleared before the object goes.
  if (auto* input = scene_.FindSystem<InputSystem>()) input->intercept = nullptr;
  if (panel_) panel_->ReleaseGpu();
}

DebugPanel& DebugPanelSystem::panel() {
  if (!panel_) panel_.emplace();
  return *panel_;
}

bool DebugPanelSystem::Intercept(const InputEvent& event) {
  if (!shown_) return false;
  DebugPanel& panel = this->panel();
  // The panel is fed every event while it is shown, including those the game also receives; only
  // finger events can be withheld.
  panel.Feed(event);
  const auto* finger = std::get_if<FingerEvent>(&event);
  if (!finger) return false;
  // A press that began on the panel stays with it until the finger lifts.
  if (finger->phase == FingerPhase::Down) {
    if (!panel.Covers(finger->position)) return false;
    heldFingers_.insert(finger->id);
    return true;
  }
  // A drag that began on the game stays with the game, even when it crosses the panel.
  if (!heldFingers_.contains(finger->id)) return false;
  if (finger->phase == FingerPhase::Up) heldFingers_.erase(finger->id);
  return true;
}

void DebugPanelSystem::LateUpdate() {
  shown_ = allowed && allowed();
  if (!shown_) return;
  DebugPanel& panel = this->panel();
  panel.BeginFrame(static_cast<float>(Clock().unscaledDeltaTime));
  // A row that throws must not leave the panel's frame open.
  try {
    Describe();
  } catch (const std::exception& e) {
    LogException("DebugPanelSystem", e);
  }
  panel.EndFrame();
}

void DebugPanelSystem::Describe() {
  DebugPanel& panel = this->panel();
  if (panel.BeginWindow("Debug", {0, 980}, {480, 130})) panel.Toggle("Options", open_);
  // EndWindow is called whatever BeginWindow returned, so the two stay paired.
  panel.EndWindow();
  if (!open_) return;
  if (panel.BeginWindow("Debug options", {24, 120}, {1032, 860})) {
    bool first = true;
    for (const DebugPage& page : DebugOptions::Current().Pages()) {
      // A row that throws (a value read before its module is up) must not leave the window open.
      try {
        if (panel.Section(page.title(), first)) ShowDebugPage(panel, page);
      } catch (const std::exception& e) {
        LogException("DebugOptions", e);
      }
      first = false;
    }
  }
  panel.EndWindow();
  ShowModuleDebugPages(panel);
}

void DebugPanelSystem::Draw(Renderer& renderer) {
  if (!shown_) return;
  // Over what the screen drew: nothing is cleared.
  Camera camera = ui::RenderSystem::ScreenCamera();
  camera.clearColour = false;
  camera.clearDepth = false;
  panel().Draw(renderer, camera);
}

void DebugPanelSystem::Install(Host& host) {
  auto& system = host.scene().System<DebugPanelSystem>();
  const bool debugStart = host.options().debug;
  // The start flag is copied once, but IsAdTestUser is read at each call, so a device marked as a
  // test device later gets the panel during the same run.
  system.allowed = [debugStart] { return debugStart || GameInitializeManager::IsAdTestUser; };
  Scene* scene = &host.scene();
  host.SetDrawHook([scene](Renderer& renderer) {
    // The panel is looked up at each draw instead of being captured, so the hook does nothing when
    // the scene has no such system.
    if (auto* panel = scene->FindSystem<DebugPanelSystem>()) panel->Draw(renderer);
  });
}

namespace {

void InstallOverLaunchedHost() {
  if (Host* host = LaunchedHost()) DebugPanelSystem::Install(*host);
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InstallOverLaunchedHost);

}  // namespace tessarel
