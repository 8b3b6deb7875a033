// The application's life as the system reports it: focus, pause and quit, as three separate reports.
#pragma once

#include <string_view>

#include "engine/scene/event.h"

namespace tessarel {

/// Collects the application's life-cycle reports and raises them as events.
///
/// The window code (or a headless driver) reports focus, pause and close; SIGTERM and SIGINT are noted by signal
/// handlers and acted on when the main loop calls Poll(). Events are raised on the calling thread. The save event
/// follows every pause and every quit, after that event's own listeners, so that what they stored reaches the disk.
/// A Lifecycle must not be destroyed by one of its own listeners.
class Lifecycle {
 public:
  /// Makes SIGTERM and SIGINT ask for a quit instead of ending the process. The handlers only note the signal; Poll()
  /// acts on it. A second signal of the same kind ends the process at once, for a quit that hangs.
  static void InstallSignalHandlers();

  /// Raised with true when focus comes back and with false when it goes.
  Event<bool>& OnFocus() { return focus_; }
  /// Raised with true when the game is paused (hidden, minimised) and with false when it resumes.
  Event<bool>& OnPause() { return pause_; }
  /// Raised once, when the game is about to end.
  Event<>& OnQuit() { return quit_; }
  /// For the stores that flush to disk: raised after the pause listeners when pausing and after the quit listeners.
  Event<>& OnSave() { return save_; }

  /// Raise their events only when they change the state; after a quit they do nothing.
  void ReportFocus(bool focused);
  void ReportPause(bool paused);

  /// Raises the quit event, then the save event, once; later requests do nothing. `reason` goes to the log.
  void RequestQuit(std::string_view reason);

  /// Called by the main loop once a frame: turns a noted signal into a quit. True once quitting.
  bool Poll();

  bool IsQuitting() const { return quitting_; }
  bool HasFocus() const { return focused_; }
  bool IsPaused() const { return paused_; }

 private:
  Event<bool> focus_;
  Event<bool> pause_;
  Event<> quit_;
  Event<> save_;
  bool focused_ = true;
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace tessarel
