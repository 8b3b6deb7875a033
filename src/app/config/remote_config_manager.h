// Remote-configuration access: what the level manager asks of it.
#pragma once

#include <functional>

namespace tessarel {

class RemoteConfigManager {
 public:
  /// `callback` at once, and again once remote configuration is ready.
  static void NowAndWhenReady(std::function<void()> callback);
};

}  // namespace tessarel
