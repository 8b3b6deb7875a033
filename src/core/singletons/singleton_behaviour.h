// One component per type, on a scene object of its own that survives scene changes.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "core/runtime/game_runtime.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene.h"

namespace tessarel {

namespace detail {
void WarnDestroyedSingleton(std::string_view typeName);
}

/// Base of a component single instance: `T` derives from SingletonBehaviour<T>.
///
/// Instance() is resolved once, on first use, in the attached game scene: an active component of type T already in
/// the scene, or else a new root object named "[T]" with a T on it, kept across scene changes. The answer is kept for
/// the rest of the run (until the next GameRuntime::Attach): once that component is destroyed, Instance() gives null
/// rather than making another; a first use after the application began to quit or a T was destroyed warns "<T> has
/// already destroyed, returning null." and gives null for the rest of the run. A new run resolves afresh, in its own
/// scene. Main thread only; T's creation hook may use Instance().
template <class T>
class SingletonBehaviour : public Component {
 public:
  static T* Instance() {
    std::lock_guard lock(mutex_);
    State& state = ThisRun();
    if (!state.resolved) {
      if (state.resolving) return Find();
      state.resolving = true;
      state.cached = GetInstance();
      state.resolving = false;
      state.resolved = true;
    }
    return state.cached.Get();
  }

 protected:
  SingletonBehaviour() : run_(GameRuntime::Run()) {
    if (GameRuntime::IsAttached()) GameRuntime::lifecycle().OnQuit().Add(LifeToken(), [this] { OnApplicationQuit(); });
  }

  /// Runs when the application quits. A subclass that overrides it calls this.
  virtual void OnApplicationQuit() { MarkShuttingDown(); }
  /// A subclass that overrides it calls this.
  void OnDestroy() override { MarkShuttingDown(); }

  static bool ShuttingDown() {
    std::lock_guard lock(mutex_);
    return ThisRun().shuttingDown;
  }

 private:
  /// What one run has resolved.
  struct State {
    unsigned run = 0;
    Ref<T> cached;
    bool resolved = false;
    bool resolving = false;
    bool shuttingDown = false;
  };

  static std::string Name() { return std::string(detail::SimpleTypeName<T>()); }
  static T* Find() { return GameRuntime::scene().template FindObjectOfType<T>(false); }

  /// This run's state; one left from an earlier run is dropped.
  static State& ThisRun() {
    if (state_.run != GameRuntime::Run()) state_ = State{GameRuntime::Run()};
    return state_;
  }

  /// An instance of an earlier run that goes late (its scene torn down after the next run began) says nothing about
  /// this one.
  void MarkShuttingDown() {
    std::lock_guard lock(mutex_);
    if (run_ == GameRuntime::Run()) ThisRun().shuttingDown = true;
  }

  static T* GetInstance() {
    // Once the game quits nothing new is made, whether or not this type's hook has run.
    if (ThisRun().shuttingDown || (GameRuntime::IsAttached() && GameRuntime::lifecycle().IsQuitting())) {
      detail::WarnDestroyedSingleton(Name());
      return nullptr;
    }
    if (T* found = Find()) return found;
    return CreateInstance();
  }

  static T* CreateInstance() {
    Node& node = GameRuntime::scene().CreateRoot("[" + Name() + "]");
    GameRuntime::KeepAcrossScenes(node);
    return &node.Add<T>();
  }

  static inline std::recursive_mutex mutex_;
  static inline State state_;
  const unsigned run_;
};

}  // namespace tessarel
