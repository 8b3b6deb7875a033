// Calls after a delay that belong to an object and end with it.
//
//   Later(*this, 3, [this] { CloseWheel(); });            // real time, whatever the time scale
//   InvokeLater(*this, 1.5f, [this] { NextStep(); });     // game time
//   InvokeRepeating(*this, 0, 0.5f, [this] { Blink(); });
//
// Each call is skipped, silently, once its owner has been destroyed, so a call may capture its owner. Kill the
// returned handle to cancel one.
#pragma once

#include <functional>
#include <memory>

#include "engine/motion/tween.h"

namespace tessarel {

class Node;
class Component;

/// Calls `call` once, `seconds` of real time from now (the time scale does not slow or stop it).
std::shared_ptr<motion::Tween> Later(const Component& owner, float seconds, std::function<void()> call);
std::shared_ptr<motion::Tween> Later(const Node& owner, float seconds, std::function<void()> call);

/// Calls `call` once, `seconds` of game time from now.
std::shared_ptr<motion::Tween> InvokeLater(const Component& owner, float seconds, std::function<void()> call);
/// Calls `call` `first` seconds of game time from now and then every `every` seconds while the owner lives. A period
/// that is not positive schedules nothing (and is reported).
std::shared_ptr<motion::Tween> InvokeRepeating(const Component& owner, float first, float every,
                                               std::function<void()> call);

}  // namespace tessarel
