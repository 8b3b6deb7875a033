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
/// the rest of the process: once that component is destroyed, Instance() gives null rather than making another; a
/// first use after the application began to quit or a T was destroyed warns "<T> has already destroyed, returning
/// null." and gives null for good. Main thread only; T's creation hook may use Instance().
template <class T>
class SingletonBehaviour : public Component {
 public:
  static T* Instance() {
    std::lock_guard lock(mutex_);
    if (!resolved_) {
      if (resolving_) return Find();
      resolving_ = true;
      cached_ = GetInstance();
      resolving_ = false;
      resolved_ = true;
    }
    return cached_.Get();
  }

 protected:
  SingletonBehaviour() {
    if (GameRuntime::IsAttached()) GameRuntime::lifecycle().OnQuit().Add(LifeToken(), [this] { OnApplicationQuit(); });
  }

  /// Runs when the application quits. A subclass that overrides it calls this.
  virtual void OnApplicationQuit() { shuttingDown_ = true; }
  /// A subclass that overrides it calls this.
  void OnDestroy() override { shuttingDown_ = true; }

  static bool ShuttingDown() { return shuttingDown_; }

 private:
  static std::string Name() { return std::string(detail::SimpleTypeName<T>()); }
  static T* Find() { return GameRuntime::scene().template FindObjectOfType<T>(false); }

  static T* GetInstance() {
    // Once the game quits nothing new is made, whether or not this type's hook has run.
    if (shuttingDown_ || (GameRuntime::IsAttached() && GameRuntime::lifecycle().IsQuitting())) {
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
  static inline Ref<T> cached_;
  static inline bool resolved_ = false;
  static inline bool resolving_ = false;
  static inline bool shuttingDown_ = false;
};

}  // namespace tessarel
