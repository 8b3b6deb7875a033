// The social SDK's start-up: initialisation, app activation and the advertiser-tracking switch.
#pragma once

#include <functional>

namespace tessarel::sdk {

class Facebook {
 public:
  virtual ~Facebook() = default;
  static Facebook& Get();

  virtual bool IsInitialized() const = 0;
  /// `done` once; on the SDK's thread in the real SDK.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace tessarel::sdk
