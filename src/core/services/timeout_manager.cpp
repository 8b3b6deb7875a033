#include "core/services/timeout_manager.h"

#include <algorithm>
#include <stdexcept>

namespace tessarel {

void TimeoutManager::TimeoutContext::Raise() {
  timedOut_ = true;
  timeout_.Raise();
}

TimeoutManager::TimeoutContext* TimeoutManager::Find(std::string_view context) {
  const auto it = contexts_.find(context);
  return it == contexts_.end() ? nullptr : it->second.get();
}

void TimeoutManager::CreateContext(std::string_view context, float timeoutIn) {
  if (TimeoutContext* existing = Find(context)) {
    existing->timedOut_ = false;
  } else {
    contexts_.emplace(std::string(context), std::make_unique<TimeoutContext>());
  }
  Run(TimeoutRoutine(std::string(context), timeoutIn));
}

Routine TimeoutManager::TimeoutRoutine(std::string context, float timeoutIn) {
  co_await RealSeconds(timeoutIn);
  if (TimeoutContext* found = Find(context)) found->Raise();
}

void TimeoutManager::StartListeningForTimeout(std::string_view context, TimeoutCallback callback) {
  const auto known = std::find_if(timeoutCallbacks_.begin(), timeoutCallbacks_.end(),
                                  [&](const Listening& l) { return l.callback == callback; });
  if (known != timeoutCallbacks_.end())
    throw std::invalid_argument("this callback already listens for a time-out; stop listening before listening again");

  Listening record{callback, nullptr};
  TimeoutContext* found = Find(context);
  if (found && found->timedOut()) {
    callback();
  } else {
    if (!found) {
      CreateContext(context, DefaultTimeout);
      found = Find(context);
    }
    Attach(*found, callback, record);
  }
  timeoutCallbacks_.push_back(std::move(record));
}

void TimeoutManager::Attach(TimeoutContext& context, const TimeoutCallback& callback, Listening& record) {
  // The wrapper detaches itself before it calls back; it needs its own identity for that.
  auto self = std::make_shared<TimeoutCallback>();
  *self = TimeoutCallback(LifeToken(), [&context, callback, weakSelf = std::weak_ptr(self)] {
    if (const auto wrapper = weakSelf.lock()) context.Timeout().Remove(*wrapper);
    callback();
  });
  record.wrapper = self;
  context.Timeout().Add(*self);
}

void TimeoutManager::StopListeningForTimeout(std::string_view context, const TimeoutCallback& callback) {
  const auto it = std::find_if(timeoutCallbacks_.begin(), timeoutCallbacks_.end(),
                               [&](const Listening& l) { return l.callback == callback; });
  if (it == timeoutCallbacks_.end()) return;
  const auto wrapper = it->wrapper;
  timeoutCallbacks_.erase(it);
  if (TimeoutContext* found = Find(context); found && wrapper) found->Timeout().Remove(*wrapper);
}

}  // namespace tessarel
