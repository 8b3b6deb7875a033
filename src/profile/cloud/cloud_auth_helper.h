// Anonymous sign-in for the cloud copy of the profile: tells its waiters once a signed-in user exists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/auth.h"

namespace tessarel {

/// Waits for the cloud SDK to come up (ProfileHooks::whenCloudSdkInitialized), signs in anonymously and becomes ready
/// at the first state report with a signed-in user; then it calls its waiters in order, on the main thread. It stays
/// not ready for the run when the SDK never comes up or the sign-in yields no user. Its routines run on `host`, which
/// owns it.
class FirebaseAuthHelper {
 public:
  explicit FirebaseAuthHelper(Component& host) : host_(host) {}
  FirebaseAuthHelper(const FirebaseAuthHelper&) = delete;
  FirebaseAuthHelper& operator=(const FirebaseAuthHelper&) = delete;

  void Initialize();
  /// At once when ready (an empty callback is ignored); otherwise queued.
  void WhenReady(std::function<void()> callback);

  bool IsReady() const { return isReady_; }
  /// The signed-in user's id, for information only: the cloud document is named after the profile's id.
  const std::string& UserId() const { return userId_; }

 private:
  void OnFirebaseInitialization();
  Routine SignInAnonymously();
  void InitializeFirebaseAuth();
  void AuthStateChanged();
  void Complete();

  Component& host_;
  sdk::IAuthService* auth_ = nullptr;
  bool isReady_ = false;
  std::string userId_;
  std::vector<std::function<void()>> onReadyCallbacks_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tessarel
