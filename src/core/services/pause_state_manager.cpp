#include "core/services/pause_state_manager.h"

#include <stdexcept>

#include "core/runtime/load_hooks.h"

namespace tessarel {

Subject<bool>& PauseStateManager::Paused() {
  static Subject<bool> paused(false);
  return paused;
}

void PauseStateManager::SetExternalPauseStateGetter(std::function<bool()> externalPauseStateGetter) {
  if (!externalPauseStateGetter)
    throw std::invalid_argument(
        "You cannot set a null external pause state getter (Parameter 'externalPauseStateGetter')");
  externalPauseStateGetter_ = std::move(externalPauseStateGetter);
}

void PauseStateManager::Inject() {
  if (auto* manager = Instance()) manager->SetExternalPauseStateGetter([] { return true; });
}

void PauseStateManager::OnCreate() {
  if (!GameRuntime::IsAttached()) return;
  auto& lifecycle = GameRuntime::lifecycle();
  lifecycle.OnFocus().Add(this, &PauseStateManager::OnApplicationFocus);
  lifecycle.OnPause().Add(this, &PauseStateManager::OnApplicationPause);
}

void PauseStateManager::OnApplicationFocus(bool hasFocus) {
  lostFocus_ = !hasFocus;
  Paused().SetValue(hasFocus ? false : externalPauseStateGetter_());
}

void PauseStateManager::OnApplicationPause(bool pauseStatus) {
  paused_ = pauseStatus;
  Paused().SetValue(pauseStatus ? externalPauseStateGetter_() : false);
}

TESSAREL_LOAD_HOOK(AfterFirstScene, PauseStateManager::Inject);

}  // namespace tessarel
