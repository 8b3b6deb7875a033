// Timed steps written as coroutines.
//
//   Routine Charge() {
//     co_await Seconds(0.3f);
//     animator->SetTrigger("move");
//     co_await Until([&] { return bull->arrived; });
//   }
//
// A routine runs its first step at once, inside the call that makes it, and then waits. A component's routines (started
// with Component::Run) end when the component is destroyed or its node becomes inactive; scheduler routines
// (Routines::Start) have handles and can outlive any object. An exception inside a routine is logged and ends that
// routine only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessarel {

class Routine;

/// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Predicate, Child };
  Kind kind = Kind::None;
  double until = 0;
  std::int64_t afterFrame = 0;
  std::function<bool()> predicate;
  void* child = nullptr;  // the coroutine frame of an awaited routine, owned by the awaiting frame
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Done() const { return !handle_ || handle_.done(); }

  /// Resumes this routine (and first whatever it awaits) if its wait is over. `endOfFrame` selects the end-of-frame
  /// pass. Returns true when the routine has finished.
  bool Step(bool endOfFrame);

  /// Awaiting a routine runs it to its end before going on.
  auto operator co_await() && noexcept;

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits for the end of the current frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of game time (which follows the time scale). A wait of 0 still lasts one frame.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; checked once a frame, from the next frame on.
/// gcc 12 destroys the temporaries inside a co_await's operand twice. A condition written in place, as in
/// `co_await Until([flag] { return *flag; })`, may therefore hold only what is trivially destroyed (pointers,
/// references, numbers): a shared_ptr captured there would be released twice. Such a lambda does not compile; a
/// condition that must own something is made a std::function first, in a statement of its own.
struct Until {
  explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
  template <class Condition>
  requires(!std::is_lvalue_reference_v<Condition> &&
           !std::is_same_v<std::remove_cvref_t<Condition>, std::function<bool()>> &&
           // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): an Until rvalue takes the move constructor
           !std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>) explicit Until(Condition&&) = delete;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline auto Routine::operator co_await() && noexcept {
  struct Awaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    void await_suspend(Routine::Handle h) noexcept {
      h.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}, child.handle_.address()};
    }
    void await_resume() const noexcept {}
  };
  return Awaiter{std::move(*this)};
}

/// A scheduled routine's handle: it can be asked whether the routine still runs, and stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();

  /// Awaiting a handle waits until that routine has ended.
  Until Finished() const;

 private:
  friend class Routines;
  struct State {
    bool stopped = false;
    bool finished = false;
  };
  explicit RoutineHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

struct RoutineOptions {
  /// The routine ends once this token has expired (its owner was destroyed).
  std::weak_ptr<const void> owner;
  bool hasOwner = false;
  /// An identity for StopOwnedBy, usually the owning component.
  const void* ownerKey = nullptr;
};

/// Runs routines once a frame. One scheduler belongs to the scene.
class Routines {
 public:
  using Options = RoutineOptions;

  RoutineHandle Start(Routine routine, Options options = {});
  /// Ends every routine started with this owner key, at once.
  void StopOwnedBy(const void* ownerKey);
  void StopAll();

  /// Resumes the routines whose wait is over. Routines started during the pass wait for the next one.
  void Update();
  /// Resumes the routines waiting for the end of the frame.
  void EndOfFrame();

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Routine routine;
    Options options;
    std::shared_ptr<RoutineHandle::State> state;
  };
  void Pass(bool endOfFrame);

  std::vector<Entry> entries_;
  std::vector<Entry> running_;
};

}  // namespace tessarel
