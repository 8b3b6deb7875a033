// SDK bridges: the starters of outside SDKs.
#pragma once

#include "core/modules/start_up.h"
#include "core/singletons/lazy_instance.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Base of the starter of one outside SDK. `TSDKBridge` is the concrete bridge, made on first use of Instance(). It has
/// no configuration, always needs the network (offline it fails and starts again once the network returns) and keeps
/// no times: its result line is "{Late}Initialization complete with result: <result>". Its logger writes every level.
template <class TSDKBridge>
class SDKBridge : public StartUp {
 public:
  static TSDKBridge& Instance() { return LazyInstance<TSDKBridge>::Get(); }

  /// The bridge's load-time hook, for bridges that start as soon as the program has loaded.
  static void LoadHook() { Instance().Initialize(); }

 protected:
  SDKBridge() : StartUp(Shape::Bridge, std::string(detail::SimpleTypeName<TSDKBridge>())) {}
};

}  // namespace tessarel
