// The start-up bridges of the outside SDKs: each starts one SDK and reports one result, so that the services that need
// it can wait for it. All need the network: offline they fail and start again once it returns.
#pragma once

#include <string>

#include "core/modules/sdk_bridge.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Starts the app platform's core (analytics, remote values and the profile's sign-in wait for it).
class XwFirebaseBridge final : public SDKBridge<XwFirebaseBridge> {
 public:
  /// The app core is up.
  bool HasFirebaseApp() const { return hasApp_; }

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  bool hasApp_ = false;
};

/// "config/FacebookConfig.yaml".
class FacebookConfig final : public Object {
 public:
  bool AutoInitialize = true;
  static void Describe(Type<FacebookConfig>& type) { type.Field("AutoInitialize", &FacebookConfig::AutoInitialize); }
};

/// Starts the social SDK once the consent module has reported; advertiser tracking follows the stored consent.
class XwFacebookBridge final : public SDKBridge<XwFacebookBridge> {
 public:
  static void LoadHook();

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  void Report(SetResult setResult, bool ok, const std::string& failure);
  double startTime_ = 0;
};

/// Starts the online-services core that the store's purchasing needs.
class XwGameServicesBridge final : public SDKBridge<XwGameServicesBridge> {
 protected:
  void OnInitialize(SetResult setResult) override;
};

/// "config/AdmostConfig.yaml".
class AdmostConfig final : public Object {
 public:
  bool AutoInitialize = true;
  std::string IosAppId;
  std::string AndroidAppId;
  bool IsHuaweiApp = false;
  bool IsApiHttps = true;
  static void Describe(Type<AdmostConfig>& type);
};

/// Starts the ad mediation SDK once the consent module has reported, passing the consent state on.
class XwAdmostBridge final : public SDKBridge<XwAdmostBridge> {
 public:
  /// Sent as the SDK's child flag.
  static inline bool IsChildApp = false;
  static void LoadHook();

 protected:
  void OnInitialize(SetResult setResult) override;
};

}  // namespace tessarel
