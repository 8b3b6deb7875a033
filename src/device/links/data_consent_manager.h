// The game's legal and outward links: the policy pages, the store page, the social profile and the share sheet.
#pragma once

#include <functional>
#include <string>

#include "core/singletons/singleton_wrapper.h"

namespace tessarel {

/// Opens the privacy policy and the terms (through the popups the privacy-policy module installs, else their pages),
/// the game's store page, its social profile, and the share sheet with the invitation text. The follow and share
/// requests are sent to analytics before anything opens. No state; main thread only.
class DataConsentManager final : public SingletonWrapper<DataConsentManager> {
 public:
  static void Describe(Type<DataConsentManager>& type);

  void Initialize(IBaseManagerService*) override {}
  void WhenReady(std::function<void(InitializationResult)> callback) override {
    if (callback) callback(InitializationResult::Initialized);
  }

  /// The popups of the privacy-policy module, when it has installed them.
  static void SetPolicyPopups(std::function<void()> privacy, std::function<void()> terms);

  static void OpenPrivacyPolicy();
  static void OpenTermsOfServices();
  static void FollowUs();
  static void Share();
  static void NavigateToRatePage() { NavigateToStore(); }
  static void NavigateToStore();
  static void OpenSubscriptionManagement();
  /// The ad network's privacy page, as configured.
  static std::string AdNetworkPrivacyPage();

  /// The store's details page of this game: host + "/store/apps/details?id=" + package identifier.
  static std::string StoreLink();
  /// "Hey ✋ This app is full of relax and fun! Let’s download here: " + StoreLink(), from the language files.
  static std::string ShareText();

 private:
  static inline std::function<void()> privacyPopup_;
  static inline std::function<void()> termsPopup_;
};

}  // namespace tessarel
