// The online-services core that the store's purchasing needs started.
#pragma once

#include <functional>
#include <string>

#include "sdk/errors.h"

namespace tessarel::sdk {

enum class GameServicesState { Uninitialized, Initializing, Initialized };

class GameServices {
 public:
  virtual ~GameServices() = default;
  static GameServices& Get();

  /// Starts the core for `environment`; `done` on the main thread on a later frame, with the failure if any.
  virtual void Initialize(const std::string& environment, std::function<void(Failure)> done) = 0;
  virtual GameServicesState State() const = 0;
  virtual void SetExternalUserId(const std::string& id) = 0;
};

}  // namespace tessarel::sdk
