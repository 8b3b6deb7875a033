// Whether the application counts as paused.
#pragma once

#include <functional>

#include "core/reactive/subject.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Follows the application's focus and pause reports. Losing focus or being paused counts as a pause when the external
/// getter says so; gaining focus or resuming ends it. The two reports are not combined: the latest one decides.
class PauseStateManager final : public SingletonBehaviour<PauseStateManager> {
 public:
  /// False at start; subscribers hear only changes.
  static Subject<bool>& Paused();

  /// Replaces the getter that decides whether losing focus or pausing counts as a pause. A null getter throws
  /// std::invalid_argument naming "externalPauseStateGetter" and keeps the old one.
  void SetExternalPauseStateGetter(std::function<bool()> externalPauseStateGetter);

  /// Load-time hook, after the first scene: makes the instance with a getter that always answers true.
  static void Inject();

  void OnApplicationFocus(bool hasFocus);
  void OnApplicationPause(bool pauseStatus);

 protected:
  void OnCreate() override;

 private:
  // Until a getter is set every loss of focus counts as a pause, as the load-time hook sets it.
  std::function<bool()> externalPauseStateGetter_ = [] { return true; };
  bool lostFocus_ = false;
  bool paused_ = false;
};

}  // namespace tessarel
