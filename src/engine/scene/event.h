// Multicast events. Listeners are called in the order they subscribed, from a snapshot taken when the event is raised,
// so a listener may subscribe or unsubscribe others (or itself) while it runs. Duplicates are allowed.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/call.h"

namespace tessarel {

template <class... Args>
class Event {
 public:
  /// Subscribes a member function; removal is by the same object and method. The call is skipped once `target` is
  /// destroyed, when it is a scene object.
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Listener listener;
    listener.key = KeyOf(target, method);
    if constexpr (requires { target->LifeToken(); }) listener.life = target->LifeToken(), listener.tracksLife = true;
    listener.call = [target, method](Args... args) { (target->*method)(args...); };
    listeners_.push_back(std::move(listener));
  }

  /// Removes the first subscription of this object and method.
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    const auto key = KeyOf(target, method);
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->key == key) {
        listeners_.erase(it);
        return;
      }
    }
  }

  /// Subscribes a function that lives as long as `owner` (any object's LifeToken, or a shared token of your own).
  void Add(std::weak_ptr<const void> owner, std::function<void(Args...)> call) {
    listeners_.push_back({{}, std::move(owner), true, std::move(call)});
  }

  /// Subscribes a function with no owner; returns its key for Remove.
  std::size_t Add(std::function<void(Args...)> call) {
    listeners_.push_back({{nullptr, ++nextKey_}, {}, false, std::move(call)});
    return nextKey_;
  }
  void Remove(std::size_t key) {
    std::erase_if(listeners_, [key](const Listener& l) { return l.key.target == nullptr && l.key.method == key; });
  }

  void Clear() { listeners_.clear(); }
  std::size_t Count() const { return listeners_.size(); }

  /// Calls every listener. An exception in one is logged and the others still run.
  void Raise(Args... args) {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) {
      if (listener.tracksLife && listener.life.expired()) continue;
      SafeCall("event listener", [&] { listener.call(args...); });
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.tracksLife && l.life.expired(); });
  }

 private:
  struct Key {
    const void* target = nullptr;
    std::size_t method = 0;
    bool operator==(const Key&) const = default;
  };
  struct Listener {
    Key key;
    std::weak_ptr<const void> life;
    bool tracksLife = false;
    std::function<void(Args...)> call;
  };

  template <class T>
  static Key KeyOf(T* target, void (T::*method)(Args...)) {
    // A member pointer has no hash; its bytes identify it well enough within one program.
    std::size_t bits = 0;
    std::memcpy(&bits, &method, std::min(sizeof(bits), sizeof(method)));
    return {target, bits ^ (std::hash<std::string_view>()(typeid(method).name()) << 1)};
  }

  std::vector<Listener> listeners_;
  std::size_t nextKey_ = 0;
};

}  // namespace tessarel
