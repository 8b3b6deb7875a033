// The one observable value of the code base: a stored value and the callbacks that hear about its changes.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/reactive/subscription.h"

namespace tessarel {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace detail

/// How a subject decides that a new value is a change. Values compare with ==. Shared objects are equal when they are
/// the same object, both absent, or equal by value where their type has ==; lists compare by identity, so writers build
/// a new list and set it.
template <class T>
struct SubjectEquality {
  static bool Equal(const T& a, const T& b) { return a == b; }
};

template <class X>
struct SubjectEquality<std::shared_ptr<X>> {
  static bool Equal(const std::shared_ptr<X>& a, const std::shared_ptr<X>& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    if constexpr (std::equality_comparable<X> && !detail::IsVector<std::remove_cv_t<X>>::value) {
      return *a == *b;
    } else {
      return false;
    }
  }
};

/// A value that tells its subscribers when it changes.
///
/// Setting an equal value does nothing; a change stores the value and then calls every subscriber, in subscription
/// order, with (`init` = false, new value). Subscribing calls only the new callback at once with (`init` = true,
/// current value). Subscribing and unsubscribing may happen on any thread; setting is for the main thread. Callbacks
/// added during a notification are not called by it; callbacks removed during it are not called any more.
template <class T>
class Subject {
 public:
  using SubscriptionCallback = std::function<void(bool init, const T& value)>;

  explicit Subject(T initialValue = T{}) : value_(std::move(initialValue)) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  const T& Value() const { return value_; }
  operator const T&() const { return value_; }

  void SetValue(T newValue) {
    if (SubjectEquality<T>::Equal(value_, newValue)) return;
    const auto subscribers = Snapshot();
    value_ = newValue;
    for (const auto& entry : subscribers) {
      if (entry->active) static_cast<const Entry&>(*entry).callback(false, newValue);
    }
  }

  /// Adds `callback` and calls it at once. An empty callback changes nothing and gives an empty handle.
  Subscription Subscribe(SubscriptionCallback callback) {
    if (!callback) return {};
    auto entry = std::make_shared<Entry>(std::move(callback));
    {
      std::lock_guard lock(list_->mutex);
      list_->entries.push_back(entry);
    }
    Subscription handle(list_, entry);
    entry->callback(true, value_);
    return handle;
  }

  /// Removes the subscription of `handle` (one occurrence; a callback subscribed twice stays once).
  void Unsubscribe(Subscription& handle) { handle.Reset(); }

  std::size_t SubscriberCount() const {
    std::lock_guard lock(list_->mutex);
    return list_->entries.size();
  }

 private:
  struct Entry final : detail::SubscriberEntry {
    explicit Entry(SubscriptionCallback cb) : callback(std::move(cb)) {}
    SubscriptionCallback callback;
  };

  std::vector<std::shared_ptr<detail::SubscriberEntry>> Snapshot() const {
    std::lock_guard lock(list_->mutex);
    return list_->entries;
  }

  std::shared_ptr<detail::SubscriberList> list_ = std::make_shared<detail::SubscriberList>();
  T value_;
};

}  // namespace tessarel
