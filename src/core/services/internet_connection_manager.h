// Whether the network is reachable, polled every 2 seconds of real time.
#pragma once

#include <functional>
#include <optional>

#include "core/runtime/multicast.h"
#include "core/services/network_reachability.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// The reachability poller. Made at load; once created it reads the platform's reachability, keeps it, waits 2 seconds
/// of real time and reads again, for as long as it lives. Every change of the kept value, also between the two
/// reachable kinds and on the first poll when nobody had read it before, raises NetworkReachabilityChanged and logs
/// "Internet Reachability changed to: <value>" at Debug level.
class InternetConnectionManager final : public SingletonBehaviour<InternetConnectionManager> {
 public:
  static constexpr double kPollSeconds = 2;

  /// The kept value; when none is kept yet, the platform's, which is then kept.
  static tessarel::NetworkReachability NetworkReachability();
  /// What the platform reports now, kept or not.
  static tessarel::NetworkReachability PlatformReachability();
  /// Safe to add to and remove from on any thread.
  static Multicast<tessarel::NetworkReachability>& NetworkReachabilityChanged();

  /// Where the platform's reachability comes from (the device layer sets it). Without one the device counts as
  /// reachable over its local network.
  static void SetPlatformReachability(std::function<tessarel::NetworkReachability()> source);

  /// Load-time hook: makes the instance, which starts polling.
  static void Inject();

 protected:
  void OnCreate() override;

 private:
  Routine Poll();
  void Store(tessarel::NetworkReachability value);

  RoutineHandle poll_;
};

}  // namespace tessarel
