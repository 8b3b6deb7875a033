// The base of the game's managers.
#pragma once

#include <functional>

#include "core/modules/initialization_result.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// What a manager's start-up is given; the ads manager's service interface extends it.
class IBaseManagerService {
 public:
  virtual ~IBaseManagerService() = default;
};

/// A component single instance that the app manager starts through Initialize(service) and that reports one result
/// through WhenReady.
template <class T>
class SingletonWrapper : public SingletonBehaviour<T>, public IAsyncInitialize {
 public:
  virtual void Initialize(IBaseManagerService* managerService) = 0;

  /// `callback()` when the manager's result is Initialized; nothing at all when it failed.
  void WhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    WhenReady([callback = std::move(callback)](InitializationResult result) {
      if (result == InitializationResult::Initialized) callback();
    });
  }

 protected:
  SingletonWrapper() = default;
};

}  // namespace tessarel
