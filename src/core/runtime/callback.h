// Callbacks that can be removed again by the value they were added with.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tessarel {

/// A callable with an identity. Two callbacks are equal when they were made from the same object and member function,
/// or when one is a copy of the other; so an event, a model or a time-out can take one back by the same value it was
/// given. A callback made from a scene object's member function, or given an owner's life token, does nothing once that
/// object is gone.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  /// A member function of `target`.
  template <class T>
  Callback(T* target, void (T::*method)(Args...))
      : call_([target, method](Args... args) { (target->*method)(args...); }) {
    key_.target = target;
    std::memcpy(key_.method.data(), &method, std::min(sizeof(method), key_.method.size()));
    key_.kind = typeid(method).hash_code();
    if constexpr (requires { target->LifeToken(); }) life_ = target->LifeToken(), tracksLife_ = true;
  }

  /// A function; equal only to its own copies.
  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>) Callback(F function)
      : call_(std::move(function)), identity_(std::make_shared<char>()) {
    key_.target = identity_.get();
  }

  /// A function that lives only as long as `owner` (an object's LifeToken, or a token of your own).
  template <class F>
  requires std::is_invocable_v<F&, Args...> Callback(std::weak_ptr<const void> owner, F function)
      : Callback(std::move(function)) {
    life_ = std::move(owner);
    tracksLife_ = true;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  /// True once the object or owner it belongs to is gone.
  bool Expired() const { return tracksLife_ && life_.expired(); }

  /// Calls it, unless it is empty or expired.
  void operator()(Args... args) const {
    if (call_ && !Expired()) call_(args...);
  }

  friend bool operator==(const Callback& a, const Callback& b) { return a.call_ && b.call_ && a.key_ == b.key_; }

 private:
  struct Key {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::size_t kind = 0;
    bool operator==(const Key&) const = default;
  };

  std::function<void(Args...)> call_;
  std::shared_ptr<char> identity_;
  Key key_;
  std::weak_ptr<const void> life_;
  bool tracksLife_ = false;
};

}  // namespace tessarel
