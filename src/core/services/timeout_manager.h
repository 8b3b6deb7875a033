// Named time-outs that several parties can wait on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/callback.h"
#include "core/runtime/multicast.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Time-out contexts by name. A context's timer starts when it is made (explicitly, or by its first listener, with
/// DefaultTimeout) and runs in real time; when it fires, every listener attached to it runs once, in the order they
/// started listening. A listener that arrives after the deadline runs at once. A module waiting for an outside SDK
/// listens, and stops listening when the SDK answers in time. Main thread only.
class TimeoutManager final : public SingletonBehaviour<TimeoutManager> {
 public:
  using TimeoutCallback = Callback<>;

  static constexpr float DefaultTimeout = 10;
  static constexpr std::string_view InitializationContext = "InitializationContext";

  class TimeoutContext {
   public:
    Multicast<>& Timeout() { return timeout_; }
    bool timedOut() const { return timedOut_; }
    void Raise();

   private:
    friend class TimeoutManager;
    Multicast<> timeout_;
    bool timedOut_ = false;
  };

  /// Makes the context, or re-arms one that exists (clearing its time-out), and starts a timer of `timeoutIn` seconds.
  /// A timer already running for the context is not stopped: it still fires at its own deadline.
  void CreateContext(std::string_view context, float timeoutIn);

  /// Listens for the context's time-out: at once when it has timed out, otherwise when it does (a context that does
  /// not exist yet is made with DefaultTimeout). The callback stays recorded, also after it ran, until
  /// StopListeningForTimeout; listening again with the same callback before that throws std::invalid_argument and
  /// changes nothing.
  void StartListeningForTimeout(std::string_view context, TimeoutCallback callback);
  /// Forgets the callback and detaches it from the context; nothing when it is not recorded.
  void StopListeningForTimeout(std::string_view context, const TimeoutCallback& callback);

  /// The context of that name, or null.
  TimeoutContext* Find(std::string_view context);

 private:
  struct Listening {
    TimeoutCallback callback;
    std::shared_ptr<TimeoutCallback> wrapper;  // attached to the context; empty when it ran at once
  };
  Routine TimeoutRoutine(std::string context, float timeoutIn);
  void Attach(TimeoutContext& context, const TimeoutCallback& callback, Listening& record);

  std::map<std::string, std::unique_ptr<TimeoutContext>, std::less<>> contexts_;
  std::vector<Listening> timeoutCallbacks_;
};

}  // namespace tessarel
