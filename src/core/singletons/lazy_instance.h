// The storage of one lazily made instance per type.
#pragma once

#include <atomic>
#include <mutex>
#include <new>

namespace tessarel {

/// Makes `T` with its default constructor on first use, exactly once even when several threads ask at the same time,
/// and keeps it for the whole process (it is never destroyed, so nothing depends on the order of static destruction).
/// A constructor that asks for its own instance gets the object being built, as `this` would be.
template <class T>
class LazyInstance {
 public:
  static T& Get() {
    if (T* ready = ready_.load(std::memory_order_acquire)) return *ready;
    std::lock_guard lock(mutex_);
    if (T* ready = ready_.load(std::memory_order_relaxed)) return *ready;
    T* place = std::launder(reinterpret_cast<T*>(storage_));
    if (constructing_) return *place;
    constructing_ = true;
    try {
      new (storage_) T();
    } catch (...) {
      constructing_ = false;
      throw;
    }
    constructing_ = false;
    ready_.store(place, std::memory_order_release);
    return *place;
  }

  static bool Exists() { return ready_.load(std::memory_order_acquire) != nullptr; }

 private:
  alignas(T) static inline unsigned char storage_[sizeof(T)];
  static inline std::atomic<T*> ready_{nullptr};
  static inline std::recursive_mutex mutex_;
  static inline bool constructing_ = false;
};

}  // namespace tessarel
