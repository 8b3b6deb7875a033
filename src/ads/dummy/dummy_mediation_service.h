// The simulated ad service: every format faked inside the process, with no SDK, no traffic and no records. A set-up
// that wants it registers it with the ad module before any other service registers; the shipped game never does.
#pragma once

#include <memory>

#include "ads/ad_contracts.h"
#include "ads/garvik.h"
#include "core/modules/service.h"
#include "engine/scene/object.h"

namespace tessarel {

/// "Config/DummyMediationServiceConfig": the outcome of each start, load and show, and how long each load takes.
class DummyMediationServiceConfig final : public Object, public IMediationServiceConfig {
 public:
  std::string ApplicationID() const override { return {}; }
  std::string BannerID() const override { return {}; }
  std::string InterstitialID() const override { return {}; }
  std::string RewardedVideoID() const override { return {}; }
  bool IsChildApp() const override { return false; }

  bool InitializeSuccessfully = true;
  bool LoadBannerSuccessfully = true;
  bool LoadInterstitialSuccessfully = true;
  bool LoadRewardedVideoSuccessfully = true;
  bool LoadAppOpenSuccessfully = true;
  bool LoadMrecSuccessfully = true;
  bool ShowBannerSuccessfully = true;
  bool ShowInterstitialSuccessfully = true;
  bool ShowRewardedVideoSuccessfully = true;
  bool ShowAppOpenSuccessfully = true;
  bool ShowMrecSuccessfully = true;
  bool GiveRewardAfterRewardedVideo = true;
  std::int32_t LoadBannerDelay = 3;
  std::int32_t LoadInterstitialDelay = 3;
  std::int32_t LoadRewardedVideoDelay = 3;
  std::int32_t LoadAppOpenDelay = 3;
  std::int32_t LoadMrecDelay = 3;

  static void Describe(Type<DummyMediationServiceConfig>& type);
};

class DummyMediationService final : public Service<DummyMediationService, Garvik>,
                                    public IMediationService,
                                    public IAppOpenAdHandler {
 public:
  void RegisterToModule() override { Garvik::RegisterService(Instance()); }

  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  bool Ready() const override { return StartUp::Ready(); }
  std::string SDKVersion() const override { return "1.0.0"; }
  const IMediationServiceConfig* ServiceConfig() override { return Config(); }
  /// Loaded on first use; looked for again while missing.
  static DummyMediationServiceConfig* Config();
  void Initialize() override { StartUp::Initialize(); }
  void OpenDebugMenu() override {}
  std::string TypeName() const override { return "DummyMediationService"; }

  IAdPartialScreen* Banner() override { return banner_.get(); }
  IAdFullScreen* Interstitial() override { return interstitial_.get(); }
  IAdFullScreen* RewardedVideo() override { return rewarded_.get(); }
  IAdFullScreen* AppOpen() override { return appOpen_.get(); }
  /// Outside every handler role: the ad module never reaches it.
  IAdPartialScreen* Mrec() { return mrec_.get(); }

 protected:
  friend class LazyInstance<DummyMediationService>;
  DummyMediationService();
  void OnInitialize(SetResult setResult) override;

 private:
  std::unique_ptr<IAdPartialScreen> banner_;
  std::unique_ptr<IAdFullScreen> interstitial_;
  std::unique_ptr<IAdFullScreen> rewarded_;
  std::unique_ptr<IAdFullScreen> appOpen_;
  std::unique_ptr<IAdPartialScreen> mrec_;
};

}  // namespace tessarel
