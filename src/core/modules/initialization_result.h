// The one result of every asynchronous start-up, and the contract of anything that reports one.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/enum_names.h"

namespace tessarel {

enum class InitializationResult : std::int32_t { Initialized = 0, FailedToInitialize = 1 };

/// Anything whose start-up ends in one InitializationResult.
class IAsyncInitialize {
 public:
  /// Calls `callback` with the result once there is one, at once when there already is. An empty callback is allowed
  /// and does nothing.
  virtual void WhenReady(std::function<void(InitializationResult)> callback) = 0;

 protected:
  ~IAsyncInitialize() = default;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::InitializationResult, {tessarel::InitializationResult::Initialized, "Initialized"},
                    {tessarel::InitializationResult::FailedToInitialize, "FailedToInitialize"});
