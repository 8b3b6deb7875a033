// The mediation service: the one back end of the ad module in the shipped game. It starts the mediation SDK (and the
// pre-bid SDK first when enabled) once consent has answered, then builds and initialises its five format ads.
#pragma once

#include <memory>

#include "ads/ad_contracts.h"
#include "ads/applovin/applovin_config.h"
#include "ads/garvik.h"
#include "core/modules/service.h"

namespace tessarel {

namespace sdk {
struct MediationSdkConfiguration;
}

class ApplovinMediationService final : public Service<ApplovinMediationService, Garvik>,
                                       public IMediationService,
                                       public IAppOpenAdHandler,
                                       public IMrecAdHandler {
 public:
  static constexpr const char* AMAZON_AD_RESPONSE = "amazon_ad_response";
  static constexpr const char* AMAZON_AD_ERROR = "amazon_ad_error";

  /// Registers the configuration for remote values, then the service with the ad module.
  static void Inject();

  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  bool Ready() const override { return StartUp::Ready(); }
  std::string SDKVersion() const override;
  /// The configuration; a missing asset reads as the code defaults (so every unit is empty and the start fails).
  const ApplovinMediationServiceConfig* ServiceConfig() override;
  static const ApplovinMediationServiceConfig& Config();
  void Initialize() override { StartUp::Initialize(); }
  void OpenDebugMenu() override;
  std::string TypeName() const override { return "ApplovinMediationService"; }

  IAdPartialScreen* Banner() override { return banner_.get(); }
  IAdFullScreen* Interstitial() override { return interstitial_.get(); }
  IAdFullScreen* RewardedVideo() override { return rewarded_.get(); }
  IAdFullScreen* AppOpen() override { return appOpen_.get(); }
  IAdPartialScreen* Mrec() override { return mrec_.get(); }

  /// The ads of the adapter log through here.
  static Logger& Log() { return Instance().logger(); }

 protected:
  friend class LazyInstance<ApplovinMediationService>;
  ApplovinMediationService();
  void OnInitialize(SetResult setResult) override;
  void RegisterToModule() override { Garvik::RegisterService(*this); }

 private:
  void InitializeAmazon();
  void OnSdkInitializedEvent(const sdk::MediationSdkConfiguration& configuration);

  SetResult setResult_;
  std::unique_ptr<IAdPartialScreen> banner_;
  std::unique_ptr<IAdFullScreen> interstitial_;
  std::unique_ptr<IAdFullScreen> rewarded_;
  std::unique_ptr<IAdFullScreen> appOpen_;
  std::unique_ptr<IAdPartialScreen> mrec_;
};

}  // namespace tessarel
