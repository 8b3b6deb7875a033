#include "core/services/internet_connection_manager.h"

#include <mutex>

#include "core/logging/extensions.h"
#include "core/runtime/load_hooks.h"

namespace tessarel {

namespace {

struct Platform {
  std::mutex mutex;
  std::function<NetworkReachability()> source;
  std::optional<NetworkReachability> cached;
};

Platform& Current() {
  static Platform platform;
  return platform;
}

NetworkReachability ReadPlatform() {
  std::function<NetworkReachability()> source;
  {
    std::lock_guard lock(Current().mutex);
    source = Current().source;
  }
  return source ? source() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

NetworkReachability InternetConnectionManager::NetworkReachability() {
  {
    std::lock_guard lock(Current().mutex);
    if (Current().cached) return *Current().cached;
  }
  const auto value = ReadPlatform();
  std::lock_guard lock(Current().mutex);
  if (!Current().cached) Current().cached = value;
  return *Current().cached;
}

NetworkReachability InternetConnectionManager::PlatformReachability() { return ReadPlatform(); }

Multicast<NetworkReachability>& InternetConnectionManager::NetworkReachabilityChanged() {
  static Multicast<tessarel::NetworkReachability> event;
  return event;
}

void InternetConnectionManager::SetPlatformReachability(std::function<tessarel::NetworkReachability()> source) {
  std::lock_guard lock(Current().mutex);
  Current().source = std::move(source);
}

void InternetConnectionManager::Inject() { Instance(); }

void InternetConnectionManager::OnCreate() {
  if (!poll_.IsRunning()) poll_ = Run(Poll());
}

Routine InternetConnectionManager::Poll() {
  for (;;) {
    Store(ReadPlatform());
    co_await RealSeconds(kPollSeconds);
  }
}

void InternetConnectionManager::Store(tessarel::NetworkReachability value) {
  {
    std::lock_guard lock(Current().mutex);
    if (Current().cached == value) return;
    Current().cached = value;
  }
  NetworkReachabilityChanged().Raise(value);
  try {
    // The line is only for developers: a failure to write it must not stop the poll.
    Extensions::GetLogger(*this).Debug("Internet Reachability changed to: {0}", EnumName(value));
  } catch (...) {
  }
}

TESSAREL_LOAD_HOOK(BeforeFirstScene, InternetConnectionManager::Inject);

}  // namespace tessarel
