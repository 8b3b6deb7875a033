// How the device reaches the network.
#pragma once

#include <cstdint>

#include "engine/scene/enum_names.h"

namespace tessarel {

enum class NetworkReachability : std::int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::NetworkReachability, {tessarel::NetworkReachability::NotReachable, "NotReachable"},
                    {tessarel::NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
                    {tessarel::NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"});
