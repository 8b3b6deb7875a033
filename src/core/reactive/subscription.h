// The handle of one subscription to an observable value.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace tessarel {

namespace detail {

struct SubscriberEntry {
  virtual ~SubscriberEntry() = default;
  std::atomic<bool> active{true};
};

struct SubscriberList {
  std::mutex mutex;
  std::vector<std::shared_ptr<SubscriberEntry>> entries;

  void Remove(const SubscriberEntry* entry) {
    std::lock_guard lock(mutex);
    const auto it = std::find_if(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == entries.end()) return;
    (*it)->active = false;
    entries.erase(it);
  }
};

}  // namespace detail

/// Keeps one callback subscribed while it lives; destroying, resetting or moving over it unsubscribes. Either side may
/// go first: a handle that outlives its value does nothing.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SubscriberList> list, std::weak_ptr<detail::SubscriberEntry> entry)
      : list_(std::move(list)), entry_(std::move(entry)) {}
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      entry_ = std::move(other.entry_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  /// Unsubscribes now; the callback is not called again, not even by a notification already running.
  void Reset() {
    const auto list = list_.lock();
    const auto entry = entry_.lock();
    if (list && entry) list->Remove(entry.get());
    list_.reset();
    entry_.reset();
  }

  bool Active() const {
    const auto entry = entry_.lock();
    return entry && entry->active;
  }

 private:
  std::weak_ptr<detail::SubscriberList> list_;
  std::weak_ptr<detail::SubscriberEntry> entry_;
};

}  // namespace tessarel
