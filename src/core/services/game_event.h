// A parameterless event that anyone may subscribe to and raise.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/event.h"

namespace tessarel {

/// Raise() calls every handler in the order of subscription. There is no unsubscribe: a handler either lives as long
/// as the process (the modules' single instances) or is given the life token of its owner and ends with it.
class GameEvent {
 public:
  void Subscribe(std::function<void()> handler) {
    if (handler) event_.Add(std::move(handler));
  }
  void Subscribe(std::weak_ptr<const void> owner, std::function<void()> handler) {
    if (handler) event_.Add(std::move(owner), std::move(handler));
  }
  void Raise() { event_.Raise(); }

 private:
  Event<> event_;
};

}  // namespace tessarel
