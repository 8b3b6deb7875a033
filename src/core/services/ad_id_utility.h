// The device's advertising identifier.
#pragma once

#include <functional>
#include <string>

namespace tessarel {

class AdIdUtility {
 public:
  /// Asks the attribution SDK for the device's advertising id; `callback(id)` runs when the SDK has read it (an empty
  /// text when the device gives none), possibly on another thread: a caller that touches game state goes through the
  /// main-thread dispatcher.
  static void FetchAndDo(std::function<void(std::string)> callback);
};

}  // namespace tessarel
