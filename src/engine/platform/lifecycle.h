// The application's life as the system reports it: focus, pause and quit, as three separate reports.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace tessarel {

/// Collects the application's life-cycle reports and passes them to the game's handlers.
///
/// The window code (or a headless driver) reports focus, pause and close; SIGTERM and SIGINT are noted by signal
/// handlers and acted on when the main loop calls Poll(). Handlers run on the calling thread, in the order they were
/// subscribed; one that throws is logged and the others still run. Save handlers run after every pause handler and
/// after every quit handler, so that what those handlers stored reaches the disk.
class Lifecycle {
 public:
  /// Keeps a handler subscribed for as long as it lives. Safe to outlive the Lifecycle it came from.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    /// Unsubscribes now; the handler is not called again, even by a report already under way.
    void Cancel();

   private:
    friend class Lifecycle;
    Subscription(std::weak_ptr<void> owner, int id) : owner_(std::move(owner)), id_(id) {}

    std::weak_ptr<void> owner_;
    int id_ = 0;
  };

  Lifecycle();
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  /// Makes SIGTERM and SIGINT ask for a quit instead of ending the process. The handlers only note the signal; Poll()
  /// acts on it. A second signal of the same kind ends the process at once, for a quit that hangs.
  static void InstallSignalHandlers();

  [[nodiscard]] Subscription OnFocus(std::function<void(bool focused)> handler);
  [[nodiscard]] Subscription OnPause(std::function<void(bool paused)> handler);
  [[nodiscard]] Subscription OnQuit(std::function<void()> handler);
  /// For the stores that flush to disk: runs after the pause handlers when pausing and after the quit handlers.
  [[nodiscard]] Subscription OnSave(std::function<void()> handler);

  /// Reports are passed on only when they change the state; quitting ends all reports.
  void ReportFocus(bool focused);
  void ReportPause(bool paused);

  /// Runs the quit handlers, then the save handlers, once; later requests do nothing. `reason` goes to the log.
  void RequestQuit(std::string_view reason);

  /// Called by the main loop once a frame: turns a noted signal into a quit. True once quitting.
  bool Poll();

  bool IsQuitting() const;
  bool HasFocus() const;
  bool IsPaused() const;

 private:
  struct Handlers;
  std::shared_ptr<Handlers> handlers_;
};

}  // namespace tessarel
