// A multicast event whose listeners may be added and removed from any thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/runtime/callback.h"
#include "engine/scene/call.h"

namespace tessarel {

/// Listeners run in the order they were added, from a snapshot taken when the event is raised, so a listener may add or
/// remove others (or itself) while it runs; one added during a raise is not called by it, one removed is not called any
/// more. The same callback may be added twice and then runs twice; Remove takes back one occurrence, the earliest.
/// Adding and removing are safe on any thread; raising belongs to one thread at a time. A listener that throws is
/// logged and the others still run.
template <class... Args>
class Multicast {
 public:
  using Listener = Callback<Args...>;

  void Add(Listener listener) {
    if (!listener) return;
    std::lock_guard lock(mutex_);
    entries_.push_back(std::make_shared<Entry>(std::move(listener)));
  }

  void Remove(const Listener& listener) {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->listener == listener; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
  }

  void Raise(Args... args) {
    for (const auto& entry : Snapshot()) {
      if (entry->removed) continue;
      SafeCall("event listener", [&] { entry->listener(args...); });
    }
    Prune();
  }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

 private:
  struct Entry {
    explicit Entry(Listener l) : listener(std::move(l)) {}
    Listener listener;
    std::atomic<bool> removed{false};
  };

  std::vector<std::shared_ptr<Entry>> Snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Listeners whose owner is gone are dropped, so a long-lived event does not collect them.
  void Prune() {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [](const auto& e) { return e->listener.Expired(); });
  }

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace tessarel
