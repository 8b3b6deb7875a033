// The two remote-value providers: one over the app platform's remote configuration, one over the ad mediation SDK's
// remote values. Each waits for its SDK's bridge and answers with the module's defaults where the SDK has nothing.
#pragma once

#include <cstdint>

#include "core/modules/service.h"
#include "core/runtime/callback.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

/// "config/FirebaseRemoteConfigServiceConfig.yaml".
class FirebaseRemoteConfigServiceConfig final : public Object {
 public:
  std::uint64_t fetchTimeout = 5000;
  std::uint64_t fetchCacheDuration = 5000;
  static void Describe(Type<FirebaseRemoteConfigServiceConfig>& type);
};

class FirebaseRemoteConfigService final : public Service<FirebaseRemoteConfigService, Sorvane>,
                                          public IRemoteSettingsService {
 public:
  void Initialize() override { StartUp::Initialize(); }
  bool Ready() const override { return StartUp::Ready(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  StoreValue GetValue(RemoteKind kind, const std::string& key) override;

 protected:
  void RegisterToModule() override;
  void OnInitialize(SetResult setResult) override;

 private:
  void Configure(InitializationResult bridge);
  void Abort(const std::string& message);
  void OnTimeout() { Abort("Timeout"); }

  bool abortActivation_ = false;
  bool firebaseDefaultConfigReady_ = false;
  SetResult initResult_;
};

class AdmostRemoteConfigService final : public Service<AdmostRemoteConfigService, Sorvane>,
                                        public IRemoteSettingsService {
 public:
  void Initialize() override { StartUp::Initialize(); }
  bool Ready() const override { return StartUp::Ready(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  StoreValue GetValue(RemoteKind kind, const std::string& key) override;

 protected:
  void RegisterToModule() override;
  void OnInitialize(SetResult setResult) override;

 private:
  void OnTimeout();
  SetResult initResult_;
};

}  // namespace tessarel
